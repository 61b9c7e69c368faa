#pragma once
// The settings record: the current user's training settings for the run.

#include <QString>
#include <cstdint>

namespace tv {

struct Reglages {
    // In the record's own order; `son` stands between nbechqua and nbechqui.
    int16_t seuilch = 0;       // results from this percentage on are green
    int16_t seuilcb = 0;       // results below this percentage are red
    int16_t tempsparmot = 0;   // seconds allowed per expected word
    int16_t nbechantillon = 0; // series of 30 words in a sample
    int16_t nbechuni = 0;      // sample sizes in draws, by solutions a draw
    int16_t nbechduo = 0;
    int16_t nbechtri = 0;
    int16_t nbechqua = 0;
    int16_t son = 0;           // 1: the end-of-list sound plays
    int16_t nbechqui = 0;

    // Derives the five sample sizes from a number of series.
    void affecterechantillons(const int16_t &nbser);

    // The values a new user starts with (the derived sizes stay as they are).
    static Reglages newUser();
};

// The ranges the options window accepts.
struct SettingRange {
    int16_t low, high;
};
constexpr SettingRange kSeuilch{10, 100};
constexpr SettingRange kSeuilcb{5, 100}; // and not above seuilch
constexpr SettingRange kTempsparmot{2, 15};
constexpr SettingRange kNbechantillon{1, 30};
constexpr SettingRange kSon{0, 1};

// settings.dat: five lines, seuilch, seuilcb, tempsparmot, nbechantillon, son.
// Reading sets those five fields: each item is the number at the start of
// its text, rounded halves to even; values outside the accepted ranges are
// brought into them, and a missing item (or file) takes the new-user value.
bool readSettings(const QString &path, Reglages &r, QString *error = nullptr);
// Rewrites the file whole (atomically).
bool writeSettings(const QString &path, const Reglages &r, QString *error = nullptr);

} // namespace tv
