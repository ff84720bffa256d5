// The reader of the text tables and text recipes.
#include "TokenFile.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CNumbers.h"

TokenFile::TokenFile(const char* path, size_t maxTokenChars)
    : m_file(std::fopen(path, "rb")), m_maxTokenChars(maxTokenChars)
{
}

TokenFile::~TokenFile()
{
    Close();
}

TokenFile::TokenFile(TokenFile&& other) noexcept
    : m_file(other.m_file), m_maxTokenChars(other.m_maxTokenChars),
      m_metOutOfRange(other.m_metOutOfRange), m_metNoNumber(other.m_metNoNumber)
{
    other.m_file = nullptr;
}

void TokenFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool TokenFile::HoldsNul()
{
    if (!m_file)
        return false;
    char chunk[1 << 16];
    bool found = false;
    size_t got;
    while (!found && (got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
        found = std::memchr(chunk, '\0', got) != nullptr;
    std::rewind(m_file);
    return found;
}

int TokenFile::Get()
{
    if (!m_file)
        return EOF;
    // The file is this reader's alone: its characters need no lock each.
    const int c = getc_unlocked(m_file);
    if (c == '\r') {
        const int next = getc_unlocked(m_file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            std::ungetc(next, m_file);
    }
    return c;
}

bool TokenFile::NextToken(std::string& token)
{
    return ::NextToken([this] { return Get(); }, token, m_maxTokenChars);
}

bool TokenFile::AtEnd()
{
    int c;
    do
        c = Get();
    while (c != EOF && IsCSpace(c));
    if (c == EOF)
        return true;
    std::ungetc(c, m_file);
    return false;
}

int32_t TokenFile::NextInt(OutOfRange outOfRange)
{
    std::string token;
    if (!NextToken(token)) {
        m_metNoNumber = true;
        return 0;
    }
    // strtol's long is wider than int32, and gives LONG_MIN or LONG_MAX for a
    // number beyond its own range: both lie outside int32 as well.
    static_assert(sizeof(long) > sizeof(int32_t), "an int32 overflow shows in a long");
    char* end = nullptr;
    const long value = strtol_l(token.c_str(), &end, 10, CLocale());
    // A token without a number is read as nothing: end stays at its start.
    if (end == token.c_str()) {
        m_metNoNumber = true;
        return 0;
    }
    if (value >= INT32_MIN && value <= INT32_MAX)
        return static_cast<int32_t>(value);
    if (outOfRange == OutOfRange::Refuse) {
        m_metOutOfRange = true;
        return 0;
    }
    return ToInt32(token);
}

double TokenFile::NextReal(OutOfRange outOfRange)
{
    std::string token;
    if (!NextToken(token)) {
        m_metNoNumber = true;
        return 0.0;
    }
    // What ToDouble reads, and where its number ends.
    char* end = nullptr;
    const double value = strtod_l(token.c_str(), &end, CLocale());
    if (end == token.c_str()) {
        m_metNoNumber = true;
        return 0.0;
    }
    // Single precision holds the number finitely when it is no NaN and lies
    // within FLT_MAX: ToFloat would give neither an infinity nor a NaN.
    if (std::fabs(value) <= FLT_MAX)
        return value;
    if (outOfRange == OutOfRange::Refuse) {
        m_metOutOfRange = true;
        return 0.0;
    }
    return ToFloat(token);
}

bool TokenFile::NextLine(std::string& line, size_t maxChars)
{
    line.clear();
    while (line.size() < maxChars) {
        const int c = Get();
        if (c == EOF)
            break;
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (line.empty())
        return false;
    line.pop_back();
    return true;
}

bool TokenFile::NextRow(std::string& row, size_t keepChars)
{
    row.clear();
    size_t length = 0;
    int c;
    while ((c = Get()) != EOF && c != '\n') {
        if (row.size() < keepChars)
            row += static_cast<char>(c);
        ++length;
    }
    if (c == EOF && length == 0)
        return false;
    // Without its line feed a last line loses its own last character.
    if (c == EOF && row.size() == length)
        row.pop_back();
    return true;
}
