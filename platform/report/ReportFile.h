#pragma once
// The report files of the module (reports/*.rpt): a small declarative
// definition of a printed note, read here and run against a connection.
// The format is described in docs/REPORTS.md.
//
//   [report]   title = ..., footer = ...
//   [heading]  sql = ... (one row); line = ...           (repeatable)
//   [note]     sql = ... (one note per row); field = Label | template
//   [lines]    sql = ... (the lines of a note); column = Caption | template [| right];
//              total = Label | field | format
//   [details]  sql = ... (rows under a line); text = template   (repeatable section)
//
// A template holds literal text and {N} (parameter N) or {section.field}
// or {section.field:format} (a field of the current row of heading, note,
// lines or details; the format as the runtime's Format takes it). Inside
// sql the same references become SQL literals: numbers as digits, texts
// through db::quote, dates as 'yyyy-mm-dd hh:mm:ss'.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

namespace report {

/// A report file that cannot be read or is malformed; the text names the
/// file and, for a fault in it, the line.
class ReportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReportDefinition {
    struct Column {
        std::string caption, value;
        bool right = false;
    };
    struct Total {
        std::string label, field, format;
    };
    struct Details {
        std::string sql, text;
    };
    std::string title, footer;
    std::string headingSql;
    std::vector<std::string> headingLines;
    std::string noteSql;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string lineSql;
    std::vector<Column> columns;
    std::vector<Total> totals;
    std::vector<Details> details;
};

/// Reads a report file. ReportFileError when it is missing or malformed.
ReportDefinition ReadReportFile(const std::string& path);
/// The same from text (name is used in messages).
ReportDefinition ParseReport(const std::string& text, const std::string& name);

/// What a report shows, its queries run: ready to be laid out.
struct ReportDocument {
    struct Line {
        std::vector<std::string> cells;
        std::vector<std::string> details;
    };
    struct Note {
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<Line> lines;
        std::vector<std::pair<std::string, std::string>> totals;
    };
    std::string title, footer;
    std::vector<std::string> heading;
    std::vector<std::string> captions;
    std::vector<bool> rightAligned;
    std::vector<Note> notes;
};

/// Runs the definition's queries with the parameters (position 1 is
/// parameters[0]). db::Error from a query; ReportFileError for a reference
/// to an unknown parameter, section or field.
ReportDocument RunReport(const ReportDefinition& definition, db::Connection& connection,
                         const std::vector<vb::Variant>& parameters);

}  // namespace report
