// The demo lists generator over Debian's French word list (package wfrench,
// installed when missing), beside reading the word list's bytes, the floor
// of any run. The generator runs once per data folder; these figures say
// what that once costs:
//   read       the word list's bytes
//   lexicon    folding, anagram classes, verbs and conjugated forms
//   lists      every list file and part, in memory
//   generator  the whole program: read, lexicon, lists and the files written

#include "make_demo_rules.h"

#include "common/linefile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kListe = QStringLiteral("/usr/share/dict/french");

QByteArray lire() {
    QByteArray octets;
    QString erreur;
    if (!tv::readBytes(kListe, octets, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        std::exit(1);
    }
    return octets;
}

void read(benchmark::State &state) {
    qint64 taille = 0;
    for (auto _ : state) {
        const QByteArray octets = lire();
        taille = octets.size();
        benchmark::DoNotOptimize(octets.data());
    }
    state.SetBytesProcessed(state.iterations() * taille);
}

void lexicon(benchmark::State &state) {
    const QByteArray octets = lire();
    for (auto _ : state) {
        const demo::Lexique lexique = demo::Lexique::depuisListe(octets);
        benchmark::DoNotOptimize(lexique.taille());
    }
    state.SetBytesProcessed(state.iterations() * octets.size());
}

void lists(benchmark::State &state) {
    const demo::Lexique lexique = demo::Lexique::depuisListe(lire());
    size_t fichiers = 0;
    for (auto _ : state) {
        const auto f = demo::fichiersDemo(lexique);
        fichiers = f.size();
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["files"] = double(fichiers);
}

void generator(benchmark::State &state) {
    for (auto _ : state) {
        QTemporaryDir dossier;
        const demo::Lexique lexique = demo::Lexique::depuisListe(lire());
        QString dejaLa, erreur;
        if (!demo::ecrireDemo(dossier.path(), demo::fichiersDemo(lexique), &dejaLa, &erreur)) {
            state.SkipWithError(qPrintable(erreur));
            break;
        }
    }
}

BENCHMARK(read)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(lexicon)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(lists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(generator)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (std::system("sh " TV_BENCH_SETUP) != 0) {
        std::fprintf(stderr, "wfrench could not be installed\n");
        return 1;
    }
    std::printf("Timed (no target): read, the word list's bytes (the floor of any run); lexicon, folding, anagram\n"
                "classes, verbs and conjugated forms; lists, every list file and part in memory; generator, the\n"
                "whole program, the files written.\n");
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
