// Reading an HTML page in the character set it was written in, and what the
// page viewer makes of a file that is not a page.
#include "HtmlPage.h"

#include <cctype>
#include <cstring>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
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

// Text that declares nothing: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark dropped), else Windows-1252. Text in a single-byte code page
// almost never forms valid UTF-8 when it holds accented letters; FromUTF8
// refuses anything that is not valid.
wxString DecodeText(const std::string& bytes)
{
    if (bytes.compare(0, 3, kByteOrderMark) == 0)
        return wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return FromCp1252(bytes);
}

bool ReadBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return false;
    char buffer[8192];
    for (;;) {
        const size_t got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    return !file.Error();
}

// Text written out in a page: its markup characters as entities, so that the
// page shows them rather than reading them. A NUL would end the text early.
wxString Escaped(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case 0: break;
        default: out += c;
        }
    }
    return out;
}

bool DecodesAsPicture(const std::string& bytes)
{
    if (bytes.empty())
        return false;
    // A reader's quick test can take text for a picture (a text starting with
    // "BM" for a bitmap): only a whole decoded picture counts.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage picture;
    return picture.LoadFile(stream, wxBITMAP_TYPE_ANY) && picture.IsOk();
}

bool StartsWithHtmlTag(const std::string& bytes)
{
    size_t at = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
        ++at;
    for (const char* tag : {"<html", "<!doctype html"}) {
        const size_t end = at + std::strlen(tag);
        if (end <= bytes.size() && FindNoCase(bytes, tag, at, end) == at &&
            (end == bytes.size() || !IsNameChar(bytes[end])))
            return true;
    }
    return false;
}

wxString TitledPage(const wxString& path, const wxString& body)
{
    return "<html><head><title>" + Escaped(wxFileName(path).GetFullName()) +
           "</title></head><body>" + body + "</body></html>";
}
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
        return DecodeText(bytes);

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

    return DecodeText(bytes);
}

bool ReadHtmlPage(const wxString& path, wxString& text)
{
    text.clear();
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    text = DecodeHtmlPage(bytes);
    return true;
}

ViewedKind KindOfViewedFile(const wxString& path, const std::string& bytes)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "html" || extension == "htm")
        return ViewedKind::Page;
    if (DecodesAsPicture(bytes))
        return ViewedKind::Picture;
    if (extension.empty() && StartsWithHtmlTag(bytes))
        return ViewedKind::Page;
    return ViewedKind::Text;
}

bool ReadViewedFile(const wxString& path, wxString& page)
{
    page.clear();
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    switch (KindOfViewedFile(path, bytes)) {
    case ViewedKind::Page:
        page = DecodeHtmlPage(bytes);
        break;
    case ViewedKind::Text:
        page = TitledPage(path, "<pre>" + Escaped(DecodeText(bytes)) + "</pre>");
        break;
    case ViewedKind::Picture:
        // The window reads the picture itself, through the file's address.
        page = TitledPage(path, "<img src=\"" +
                                    Escaped(wxFileSystem::FileNameToURL(wxFileName(path))) +
                                    "\">");
        break;
    }
    return true;
}

void RegisterPictureReaders()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr)
        wxImage::AddHandler(new wxGIFHandler);
}
