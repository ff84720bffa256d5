// Reading an HTML page in the character set it was written in.
#include "HtmlPage.h"

#include <cctype>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include "RecordText.h"

namespace
{
char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The position of word in bytes at or after from, ignoring case; npos when absent.
size_t FindNoCase(const std::string& bytes, const char* word, size_t from, size_t to)
{
    for (size_t at = from; at < to; ++at) {
        size_t i = 0;
        while (word[i] != '\0' && at + i < to && Lower(bytes[at + i]) == word[i])
            ++i;
        if (word[i] == '\0')
            return at;
    }
    return std::string::npos;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
           c == ':';
}

const char kByteOrderMark[] = "\xEF\xBB\xBF";
} // namespace

std::string DeclaredCharset(const std::string& bytes)
{
    for (size_t tag = FindNoCase(bytes, "<meta", 0, bytes.size()); tag != std::string::npos;
         tag = FindNoCase(bytes, "<meta", tag + 5, bytes.size())) {
        size_t end = bytes.find('>', tag);
        if (end == std::string::npos)
            end = bytes.size();
        // Both forms name it after "charset": content="text/html; charset=x"
        // and charset="x".
        size_t at = FindNoCase(bytes, "charset", tag, end);
        if (at == std::string::npos)
            continue;
        at += 7;
        while (at < end && (bytes[at] == ' ' || bytes[at] == '\t'))
            ++at;
        if (at >= end || bytes[at] != '=')
            continue;
        ++at;
        while (at < end && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '"' ||
                            bytes[at] == '\''))
            ++at;
        std::string name;
        while (at < end && IsNameChar(bytes[at]))
            name += bytes[at++];
        if (!name.empty())
            return name;
    }
    return std::string();
}

wxString DecodeHtmlPage(const std::string& bytes)
{
    if (bytes.compare(0, 3, kByteOrderMark) == 0)
        return wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);

    const std::string charset = DeclaredCharset(bytes);
    if (!charset.empty()) {
        // An unknown name falls through to the guess below, without the
        // toolkit's own complaint about it.
        wxLogNull quiet;
        wxCSConv conv(charset);
        if (conv.IsOk()) {
            const wxString text(bytes.data(), conv, bytes.size());
            if (!text.empty() || bytes.empty())
                return text;
        }
    }

    // Text in a single-byte code page almost never forms valid UTF-8 when it
    // holds accented letters; FromUTF8 refuses anything that is not valid.
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return FromCp1252(bytes);
}

bool ReadHtmlPage(const wxString& path, wxString& text)
{
    text.clear();
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return false;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const size_t got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    if (file.Error())
        return false;
    text = DecodeHtmlPage(bytes);
    return true;
}
