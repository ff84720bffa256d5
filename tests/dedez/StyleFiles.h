// Style files for the tests, made and read back through the record manager.
#ifndef TAVROLIX_TESTS_DEDEZ_STYLEFILES_H
#define TAVROLIX_TESTS_DEDEZ_STYLEFILES_H

#include <string>
#include <vector>

#include <wx/string.h>

#include "StyleRecord.h"

namespace dedez_test
{

// A record with every number derived from id, so that rows are told apart.
StyleRecord MakeStyle(int id, const char* stile, const char* nome, const char* corpo = "Medio");

// The 344 bytes of a record.
std::string RawRecord(const StyleRecord& record);

// Creates an empty record file with the given definition. Returns false on a failure.
bool CreateRecordFile(const wxString& path, const CIsam::FileDefinition& definition);

// Creates a style file with the style definition and inserts the records in
// their order. Returns false on any failure.
bool WriteStyleFile(const wxString& path, const std::vector<StyleRecord>& records);

// Inserts raw records of any length into an existing record file.
bool InsertRawRecords(const wxString& path, const std::vector<std::string>& records);

// Every record of the file in the order of the key (1 ID, 3 Nome), as raw bytes.
std::vector<std::string> ReadRawRecords(const wxString& path, int key = 1);

// The IDs of the records in the order of the key.
std::vector<int> ReadIds(const wxString& path, int key = 1);

// The number of records, or minus a result code.
int CountRecords(const wxString& path);

} // namespace dedez_test

#endif
