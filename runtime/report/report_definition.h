// A report definition: the query that fills it, its result columns with their types and
// update rules, retrieval arguments, bands, groups, and the display objects in definition
// order. Every part keeps its properties in a case-insensitive map (the same map that
// Describe, Modify and the view read); object and column names are exact.
//
// Entries of the text form (see report_syntax.h), in this order when printed:
//   report(name= processing= units= color= print.margin.left= ...)    0 free-form, 1 grid, 3 graph
//   query(table= where= sort= update= ...)  or  query(sql="select ...")
//   argument(name= type=)
//   result(name= type= key= update= identity= initial= values=)
//   header(height=) detail(height=) summary(height=) footer(height=)
//   group(level= header.height= trailer.height= by=(...) newpage=)
//   text(name= ...) column(name= ...) compute(name= expression= ...) graph(name= ...)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/property_map.h"
#include "runtime/report/report_syntax.h"

namespace rt {

// A declared column type: char(n), decimal(s), long, number, real, date, datetime, time...
struct column_type {
  enum class base { char_, decimal, long_, number, date, datetime, time, other };
  base kind = base::other;
  int size = 0;      // n of char(n), s of decimal(s)
  std::string text;  // as declared ("char(50)")

  static std::optional<column_type> parse(std::string_view text);
  bool is_numeric() const {
    return kind == base::decimal || kind == base::long_ || kind == base::number;
  }
};

struct report_argument {
  std::string name;
  column_type type;
  syntax_entry entry;  // keyword "argument"
};

struct report_column {
  std::string name;
  column_type type;
  syntax_entry entry;  // keyword "result"
  bool key() const;
  bool updatable() const;
  bool identity() const;
  std::string dbname() const;  // the table column written and read; the name by default
};

struct report_band {
  std::string name;  // header, detail, summary, footer
  syntax_entry entry;
};

struct report_group {
  int level = 0;
  std::vector<std::string> by;  // column names
  syntax_entry entry;           // keyword "group"
};

struct report_object {
  std::string name;
  syntax_entry entry;  // keyword = kind: text, column, compute, graph, line, ...
  const std::string& kind() const { return entry.keyword; }
  property_map& props() { return entry.props; }
  const property_map& props() const { return entry.props; }
};

class report_definition {
 public:
  // Builds a definition from parsed entries; on failure null and `error` naming the source
  // and line.
  static std::optional<report_definition> from_entries(std::vector<syntax_entry> entries,
                                                       std::string_view source, std::string& error);
  // Parses a text (from a file named `source`).
  static std::optional<report_definition> parse(std::string_view text, std::string_view source,
                                                std::string& error);

  std::vector<syntax_entry> to_entries() const;
  // The printed text with lines joined by CR LF.
  std::string syntax() const;

  const std::string& name() const { return name_; }
  property_map& report_props() { return report_.props; }
  const property_map& report_props() const { return report_.props; }
  property_map& query() { return query_.props; }
  const property_map& query() const { return query_.props; }
  // 0 free-form, 1 grid, 3 graph (the Report.Processing number).
  int processing() const;

  const std::vector<report_argument>& arguments() const { return arguments_; }
  const std::vector<report_column>& columns() const { return columns_; }
  std::vector<report_column>& columns() { return columns_; }
  const std::vector<report_band>& bands() const { return bands_; }
  std::vector<report_band>& bands() { return bands_; }
  const std::vector<report_group>& groups() const { return groups_; }
  std::vector<report_group>& groups() { return groups_; }
  const std::vector<report_object>& objects() const { return objects_; }
  std::vector<report_object>& objects() { return objects_; }

  // 0-based index, -1 when absent.
  int column_index(std::string_view name) const;
  int object_index(std::string_view name) const;
  report_object* find_object(std::string_view name);
  const report_object* find_object(std::string_view name) const;
  report_band* find_band(std::string_view name);
  const report_band* find_band(std::string_view name) const;

  // Band names in order: header, header.1.., detail, trailer.N..1, summary, footer.
  std::vector<std::string> band_names() const;
  // Height of a band named as objects name them ("header", "trailer.1"); null when absent.
  std::optional<int> band_height(std::string_view band) const;

  bool operator==(const report_definition& o) const { return to_entries() == o.to_entries(); }

 private:
  std::string name_;
  syntax_entry report_;
  syntax_entry query_;
  std::vector<report_argument> arguments_;
  std::vector<report_column> columns_;
  std::vector<report_band> bands_;
  std::vector<report_group> groups_;
  std::vector<report_object> objects_;
};

}  // namespace rt
