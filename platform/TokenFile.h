// The one reader of the program's small text files: the text tables of the data
// folder and the text recipes of the previous edition. Both are read as that
// edition read them, in text mode, where a CR LF pair is one line feed: as
// tokens separated by C white space, converted the C way (CNumbers.h), or as
// lines. Nothing here uses the toolkit.
#ifndef TAVROLIX_PLATFORM_TOKENFILE_H
#define TAVROLIX_PLATFORM_TOKENFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// What a number token reads as when its number does not fit the type it is read
// as. An integer token does not fit when its leading number lies outside the
// int32 range; a real token when single precision cannot hold its number as a
// finite value: beyond FLT_MAX in magnitude (1e39, 1e308), an infinity or a NaN.
// A real too small for single precision (1e-50) fits: it reads as its double,
// which single precision holds as 0. Every caller names the outcome it needs.
enum class OutOfRange
{
    // The limit of the type: INT32_MIN or INT32_MAX, the infinity of the
    // number's sign; a NaN stays NaN.
    Saturate,
    // 0, and the file remembers that it met such a number (MetOutOfRange), so
    // that the caller can refuse the text once it is read.
    Refuse,
};

class TokenFile
{
public:
    // Opens path for reading; IsOpen() tells whether it could be. What a token
    // holds past maxTokenChars characters is read and dropped: the files'
    // tokens are short numbers.
    TokenFile(const char* path, size_t maxTokenChars);
    ~TokenFile();
    TokenFile(TokenFile&& other) noexcept;
    TokenFile(const TokenFile&) = delete;
    TokenFile& operator=(const TokenFile&) = delete;
    TokenFile& operator=(TokenFile&&) = delete;

    bool IsOpen() const { return m_file != nullptr; }

    // Closes the file now; every read after it finds the end of the file.
    void Close();

    // True when a NUL byte stands anywhere in the file, which no text holds.
    // Reads the file through, then starts again at its beginning; false for a
    // file that is not open.
    bool HoldsNul();

    // The next token; false, with token empty, when only white space or
    // nothing was left.
    bool NextToken(std::string& token);

    // True when only white space or nothing is left, which it reads; a token
    // that follows is left for the next read.
    bool AtEnd();

    // The next token as an integer: the longest leading decimal number, as
    // strtol reads it in the C locale; 0 for a token that does not begin with
    // a number and at the end of the file (MetNoNumber). One that does not fit
    // reads as outOfRange says.
    int32_t NextInt(OutOfRange outOfRange);

    // The next token as a real: the longest leading decimal number, as strtod
    // reads it in the C locale, in double precision; 0 for a token that does
    // not begin with a number and at the end of the file (MetNoNumber). One
    // that does not fit single precision reads as outOfRange says.
    double NextReal(OutOfRange outOfRange);

    // True once NextInt or NextReal with OutOfRange::Refuse met a number that
    // did not fit.
    bool MetOutOfRange() const { return m_metOutOfRange; }

    // True once NextInt or NextReal found no number to read: no token was
    // left, or the token does not begin with a number of its kind. An integer
    // needs a digit after its optional sign, so "abc", "-", ".5", "inf" and
    // "nan" hold none; a real is whatever strtod reads, so of these only "abc"
    // and "-" hold none. Either reads as 0, with any outOfRange.
    bool MetNoNumber() const { return m_metNoNumber; }

    // The next line as a line reader of at most maxChars characters gives it:
    // the characters up to and including the line feed, or only the first
    // maxChars of a longer line, whose rest is left for the next read. The last
    // character read is then removed: the line feed, or the last character kept
    // of a longer line or of a last line without a line feed. False, with line
    // empty, when nothing was left to read.
    bool NextLine(std::string& line, size_t maxChars);

    // The next whole line without its last character: the line feed, or on a
    // last line without a line feed its own last character. At most keepChars
    // characters of it are kept; the rest of a longer line is read and dropped.
    // False, with row empty, at the end of the file.
    bool NextRow(std::string& row, size_t keepChars);

private:
    // The next character as text mode gives it, a CR LF pair as one line feed;
    // EOF at the end of the file.
    int Get();

    std::FILE* m_file;
    size_t m_maxTokenChars;
    bool m_metOutOfRange = false;
    bool m_metNoNumber = false;
};

#endif
