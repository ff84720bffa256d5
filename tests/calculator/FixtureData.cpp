// Record files and text tables for the calculator's tests.
#include "FixtureData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sys/stat.h>

#include "FileDefinitions.h"
#include "LinkedIsam.h"
#include "StyleRecord.h"
#include "TempFolder.h"

namespace fixture
{
namespace
{
// Exactly min(width, text size) bytes are replaced with at most width characters, so the record
// keeps its length. For example, "Saaz" in a 50-byte field overwrites 4 bytes and leaves 46 zero
// bytes of padding, and longer text is cut at the width.
void PutText(std::string& bytes, size_t offset, size_t width, const std::string& text)
{
    bytes.replace(offset, std::min(width, text.size()), text.substr(0, width));
}

// The raw bytes of value are copied in host byte order. memcpy avoids any alignment requirement,
// and offset plus sizeof value must lie inside bytes.
template <class T>
void Put(std::string& bytes, size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}

// Mode 2, in which the program opens its ingredient files, is read-only: the
// records are written through a mode-1 handle.
int WriteRecordFile(const std::string& path, const CIsam::FileDefinition& definition,
                    const std::vector<std::string>& records)
{
    // The file is removed first, so each call starts from a new file rather than adding to one
    // left behind.
    const RecordEntries isam = LinkedIsam();
    std::remove(path.c_str());
    int rc = CreateRecordFile(isam, path, definition, 1);
    if (rc != ISAM_OK)
        return rc;
    const int handle = OpenRecordFile(isam, path, 1);
    // A negative handle carries an error code negated, and it is returned as a positive code.
    if (handle < 0)
        return -handle;
    for (const std::string& record : records) {
        // The first failing insert stops the loop. Its code is returned after the file is closed,
        // and with no records the create result ISAM_OK is returned.
        rc = InsertRecord(isam, handle, record.data(), record.size());
        if (rc != ISAM_OK)
            break;
    }
    CloseRecordFile(isam, handle);
    return rc;
}
} // namespace

// The fixed part is 172 bytes: a 4-byte id, text fields of 50, 60 and 50 bytes, and two floats at
// 164 and 168. The substitutes follow as a variable tail.
std::string Hop::Bytes() const
{
    std::string bytes(172, '\0');
    Put(bytes, 0, id);
    PutText(bytes, 4, 50, nome);
    PutText(bytes, 54, 60, utilizzo);
    PutText(bytes, 114, 50, origine);
    Put(bytes, 164, alfa_min);
    Put(bytes, 168, alfa_max);
    return bytes + sostituti;
}

// The fixed part is 182 bytes: id, a 50-byte name, colour at 54, potential at 58 and 120 bytes of
// characteristics. The suited styles are appended after it.
std::string Malt::Bytes() const
{
    std::string bytes(182, '\0');
    Put(bytes, 0, id);
    PutText(bytes, 4, 50, nome);
    Put(bytes, 54, colore);
    Put(bytes, 58, potenziale);
    PutText(bytes, 62, 120, caratteristiche);
    return bytes + stili_adatti;
}

// The yeast record has a fixed size of 74 bytes and no variable tail.
std::string Yeast::Bytes() const
{
    std::string bytes(74, '\0');
    Put(bytes, 0, id);
    PutText(bytes, 4, 50, nome);
    Put(bytes, 54, liquido);
    Put(bytes, 58, temp_min);
    Put(bytes, 62, temp_max);
    Put(bytes, 66, att_min);
    Put(bytes, 70, att_max);
    return bytes;
}

// Offsets come from offsetof on StyleRecord, so the bytes follow that struct's layout, padding
// included.
std::string Style::Bytes() const
{
    std::string bytes(sizeof(StyleRecord), '\0');
    Put(bytes, offsetof(StyleRecord, ID), id);
    PutText(bytes, offsetof(StyleRecord, Stile), 100, stile);
    PutText(bytes, offsetof(StyleRecord, Nome), 100, nome);
    Put(bytes, offsetof(StyleRecord, OG_min), og_min);
    Put(bytes, offsetof(StyleRecord, OG_max), og_max);
    Put(bytes, offsetof(StyleRecord, FG_min), fg_min);
    Put(bytes, offsetof(StyleRecord, FG_max), fg_max);
    Put(bytes, offsetof(StyleRecord, ALC_min), alc_min);
    Put(bytes, offsetof(StyleRecord, ALC_max), alc_max);
    Put(bytes, offsetof(StyleRecord, IBU_min), ibu_min);
    Put(bytes, offsetof(StyleRecord, IBU_max), ibu_max);
    Put(bytes, offsetof(StyleRecord, COL_min), col_min);
    Put(bytes, offsetof(StyleRecord, COL_max), col_max);
    PutText(bytes, offsetof(StyleRecord, Corpo), 100, corpo);
    return bytes;
}

int WriteReferenceFile(const std::string& path, const std::vector<std::string>& records)
{
    return WriteRecordFile(path, ReferenceFileDefinition(), records);
}

int WriteStyleFile(const std::string& path, const std::vector<std::string>& records)
{
    return WriteRecordFile(path, StyleFileDefinition(), records);
}

const char kVersione[] = "2 3 3 2\n";
const char kTabIta[] = "1.5 2.5 3.5\n";
const char kTabUs[] = "4.25 5.25 6.25\n";
const char kMaltiOld[] = "101\n102\n1001\n";
const char kLuppoliOld[] = "Cascade\nSaaz\nHallertau\n";
const char kAlfaMin[] = "4.5 3 3.5\n";
const char kAlfaMax[] = "7 4.5 5.5\n";
const char kCarbSt[] = "Ale inglesi\nLager tedesche\n";
const char kCarbMin[] = "1.5 2.4\n";
const char kCarbMax[] = "2 2.7\n";

// The eight record files that WriteDataFolder creates, in the order it writes them.
const char* const kRecordFiles[8] = {"Luppoli.dat", "Lieviti.dat", "Malti.dat", "Zuccheri.dat",
                                     "Lagers.dat",  "Ales.dat",    "Ibridi.dat", "UsDefSti.dat"};
// Each name pairs by index with the contents array in WriteDataFolder, so both must keep the same
// order.
const char* const kTextTables[10] = {"versione",  "tabITA.old",  "tabUS.old",   "malti.old",
                                     "luppoli.old", "alfamin.old", "alfamax.old", "carbst.dat",
                                     "carbmin.dat", "carbmax.dat"};

bool WriteDataFolder(const std::string& dir)
{
    const std::string data = dir + "/data/";
    // An already existing folder makes no difference, because the result of mkdir is not checked.
    mkdir(data.c_str(), 0755);

    // The explicit lengths keep the terminating zero in the tail, so "Centennial" is stored as 11
    // bytes.
    Hop cascade{1, "Cascade", "Aroma", "USA", 4.5f, 7.0f, std::string("Centennial", 11)};
    Hop saaz{2, "Saaz", "Aroma", "Repubblica Ceca", 3.0f, 4.5f, std::string("Tettnang", 9)};
    Malt pils{1, "Pils", 1.6f, 1037.0f, "Malto base chiaro", std::string("Lager", 6)};
    Malt destrosio{1001, "Destrosio", 0.0f, 1046.0f, "Zucchero semplice", std::string("Tutti", 6)};
    Yeast us05{1, "Safale US-05", 0, 15.0f, 24.0f, 73.0f, 77.0f};
    // Each style file holds a single record, and every one of them uses ID 1.
    Style pilsner{1, "Pilsner", "Bohemian Pilsner", 1044, 1056, 1013, 1017, 4.2f, 5.4f,
                  35, 45, 3, 5, "Medio"};
    Style pale{1, "Pale Ale", "American Pale Ale", 1045, 1060, 1010, 1015, 4.5f, 6.2f,
               30, 45, 5, 14, "Medio-leggero"};
    Style kolsch{1, "Kolsch", "Kolsch", 1044, 1050, 1007, 1011, 4.4f, 5.2f, 18, 30, 3.5f, 5,
                 "Leggero"};
    Style mia{1, "Mie", "Mia Birra", 1040, 1060, 1008, 1014, 4, 6, 20, 40, 4, 1000, "Pieno"};

    // The && chain stops writing record files at the first one that fails.
    const bool records =
        WriteReferenceFile(data + "Luppoli.dat", {cascade.Bytes(), saaz.Bytes()}) == ISAM_OK &&
        WriteReferenceFile(data + "Lieviti.dat", {us05.Bytes()}) == ISAM_OK &&
        WriteReferenceFile(data + "Malti.dat", {pils.Bytes()}) == ISAM_OK &&
        WriteReferenceFile(data + "Zuccheri.dat", {destrosio.Bytes()}) == ISAM_OK &&
        WriteStyleFile(data + "Lagers.dat", {pilsner.Bytes()}) == ISAM_OK &&
        WriteStyleFile(data + "Ales.dat", {pale.Bytes()}) == ISAM_OK &&
        WriteStyleFile(data + "Ibridi.dat", {kolsch.Bytes()}) == ISAM_OK &&
        WriteStyleFile(data + "UsDefSti.dat", {mia.Bytes()}) == ISAM_OK;

    const char* const contents[10] = {kVersione, kTabIta,  kTabUs,  kMaltiOld, kLuppoliOld,
                                      kAlfaMin,  kAlfaMax, kCarbSt, kCarbMin,  kCarbMax};
    bool tables = true;
    for (int i = 0; i < 10; ++i)
        tables = testsupport::WriteFileBytes(data + kTextTables[i], contents[i]) && tables;
    return records && tables;
}

} // namespace fixture
