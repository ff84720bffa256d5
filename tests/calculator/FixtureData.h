// Record files and text tables for the calculator's tests, written through the
// record manager library's own C interface. Texts are bytes (Windows-1252),
// copied into their fields as given.
#ifndef TAVROLIX_TESTS_CALCULATOR_FIXTUREDATA_H
#define TAVROLIX_TESTS_CALCULATOR_FIXTUREDATA_H

#include <cstdint>
#include <string>
#include <vector>

namespace fixture
{

// Each builder lays its fields out byte for byte. A text is copied into its
// field and NUL-padded; a text as long as its field fills it without a NUL. The
// last text of a hop or malt record is appended as given: add "\0" to end it.
struct Hop
{
    int32_t id = 0;
    std::string nome, utilizzo, origine;
    float alfa_min = 0, alfa_max = 0;
    std::string sostituti;
    std::string Bytes() const;
};

struct Malt
{
    int32_t id = 0;
    std::string nome;
    float colore = 0, potenziale = 0;
    std::string caratteristiche;
    std::string stili_adatti;
    std::string Bytes() const;
};

struct Yeast
{
    int32_t id = 0;
    std::string nome;
    int32_t liquido = 0;
    float temp_min = 0, temp_max = 0, att_min = 0, att_max = 0;
    std::string Bytes() const;
};

struct Style
{
    int32_t id = 0;
    std::string stile, nome;
    float og_min = 0, og_max = 0, fg_min = 0, fg_max = 0, alc_min = 0, alc_max = 0;
    float ibu_min = 0, ibu_max = 0, col_min = 0, col_max = 0;
    std::string corpo;
    std::string Bytes() const;
};

// Creates a record file holding these records, in this order: a reference
// file (keys ID and Nome) or a style file (the style file definition).
// Returns 0, or the record manager's result code of the step that failed.
int WriteReferenceFile(const std::string& path, const std::vector<std::string>& records);
int WriteStyleFile(const std::string& path, const std::vector<std::string>& records);

// The data folder of a program folder: dir + "/data" with the eight record
// files (a few records each) and the ten text tables below. False on a failure.
bool WriteDataFolder(const std::string& dir);

// What WriteDataFolder puts into the text tables.
extern const char kVersione[];
extern const char kTabIta[];
extern const char kTabUs[];
extern const char kMaltiOld[];
extern const char kLuppoliOld[];
extern const char kAlfaMin[];
extern const char kAlfaMax[];
extern const char kCarbSt[];
extern const char kCarbMin[];
extern const char kCarbMax[];

// The eight record files and the ten text tables, as the program names them.
extern const char* const kRecordFiles[8];
extern const char* const kTextTables[10];

} // namespace fixture

#endif
