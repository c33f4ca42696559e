// Building a definition from its entries, with the checks that keep a bad file from
// loading half-way, and turning it back into entries for printing.
#include "runtime/report/report_definition.h"

#include <cstdlib>
#include <set>

#include "runtime/report/report_row.h"

namespace rt {
namespace {

// The value's case is ignored, so "Yes" and "TRUE" both count. Every other spelling reads as false
// and raises no error.
bool flag(const property_map& p, std::string_view name) {
  std::string v = ascii_lower(p.get(name));
  return v == "yes" || v == "y" || v == "1" || v == "true";
}

bool is_object_keyword(std::string_view k) {
  static const char* kinds[] = {"text",   "column",    "compute", "graph",
                                "line",   "rectangle", "ellipse", "roundrectangle",
                                "bitmap", "groupbox",  "button",  "report"};
  for (const char* kind : kinds) {
    if (k == kind) return true;
  }
  return false;
}

bool is_band_keyword(std::string_view k) {
  return k == "header" || k == "detail" || k == "summary" || k == "footer";
}

std::string where(std::string_view source, const syntax_entry& e) {
  return std::string(source) + ":" + std::to_string(e.line) + ": ";
}

// Accepts a string only if strtol consumes it to the end: "12" gives 12, while "12px" and "12.5"
// stop early and give null. A minus sign is accepted, so callers that need a range check it
// themselves.
std::optional<int> to_int(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string t(s);
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return static_cast<int>(v);
}

// Takes the list with or without its parentheses: (dept, "region") gives dept and region. Quotes
// are dropped, and runs of separators make no empty names, so "()" yields an empty list, which the
// group check then refuses.
std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> out;
  if (!list.empty() && list.front() == '(') list.remove_prefix(1);
  if (!list.empty() && list.back() == ')') list.remove_suffix(1);
  std::string cur;
  for (char c : list) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (c != '"' && c != '\'') {
      cur += c;
    }
  }
  // The last name has no separator after it, so it is added here.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

// Matching runs on a lowercased copy while text keeps the declared spelling. For "Char(50)" the
// parenthesis is at 4 and the closing one at 7, so the two characters from 5 give size 50 and the
// first four give the base "char". Without parentheses size stays 0, which convert() reads as no
// limit for char and as scale 0 for decimal.
std::optional<column_type> column_type::parse(std::string_view text) {
  column_type t;
  t.text = std::string(text);
  std::string s = ascii_lower(text);
  std::string base = s;
  std::size_t p = s.find('(');
  if (p != std::string::npos) {
    std::size_t q = s.find_first_of(",)", p);
    if (q == std::string::npos) return std::nullopt;
    auto n = to_int(s.substr(p + 1, q - p - 1));
    if (!n || *n < 0) return std::nullopt;
    t.size = *n;
    base = s.substr(0, p);
  }
  if (base == "char" || base == "varchar" || base == "string") {
    // The local string is also called base, but a name before :: is looked up only among types,
    // namespaces and templates, so this still means the enum.
    t.kind = base::char_;
  } else if (base == "decimal") {
    t.kind = base::decimal;
    // For decimal the size is the scale, and more than 18 places is refused.
    if (t.size > 18) return std::nullopt;
  } else if (base == "long" || base == "int" || base == "ulong") {
    t.kind = base::long_;
  } else if (base == "number" || base == "real") {
    t.kind = base::number;
  } else if (base == "date") {
    t.kind = base::date;
  } else if (base == "datetime" || base == "timestamp") {
    t.kind = base::datetime;
  } else if (base == "time") {
    t.kind = base::time;
  } else {
    return std::nullopt;
  }
  return t;
}

bool report_column::key() const { return flag(entry.props, "key"); }
bool report_column::updatable() const { return flag(entry.props, "update"); }
bool report_column::identity() const { return flag(entry.props, "identity"); }
// Falls back to the column's own name when the entry has no dbname property.
std::string report_column::dbname() const { return entry.props.get("dbname", name); }

std::optional<report_definition> report_definition::parse(std::string_view text,
                                                          std::string_view source,
                                                          std::string& error) {
  auto entries = report_syntax::parse(text, source, error);
  if (!entries) return std::nullopt;
  return from_entries(std::move(*entries), source, error);
}

// Entries are taken in one pass that checks each by itself, then the checks between entries run
// once everything is collected. So a group or object may come before the result column it names.
// The first failure sets error and returns null; the definition is a local until the end, so a
// caller never receives a partial one.
std::optional<report_definition> report_definition::from_entries(std::vector<syntax_entry> entries,
                                                                 std::string_view source,
                                                                 std::string& error) {
  report_definition d;
  bool have_report = false;
  bool have_query = false;
  // Objects and result columns have separate name sets because a column object must carry the name
  // of the result column it shows. One shared set would refuse that pair as a duplicate.
  std::set<std::string> names;
  std::set<std::string> column_names;
  for (auto& e : entries) {
    // This refers into the entry itself, so k must not be read after the entry has been moved
    // away. Error texts that use it are therefore built before the move.
    const std::string& k = e.keyword;
    if (k == "report") {
      if (have_report) {
        error = where(source, e) + "a second report entry";
        return std::nullopt;
      }
      have_report = true;
      d.name_ = e.props.get("name");
      if (d.name_.empty()) {
        error = where(source, e) + "the report has no name";
        return std::nullopt;
      }
      d.report_ = std::move(e);
    } else if (k == "query") {
      if (have_query) {
        error = where(source, e) + "a second query entry";
        return std::nullopt;
      }
      have_query = true;
      if (!e.props.contains("table") && !e.props.contains("sql")) {
        error = where(source, e) + "a query needs table= or sql=";
        return std::nullopt;
      }
      d.query_ = std::move(e);
    } else if (k == "argument" || k == "result") {
      std::string name = e.props.get("name");
      auto type = column_type::parse(e.props.get("type"));
      if (name.empty()) {
        error = where(source, e) + k + " without a name";
        return std::nullopt;
      }
      if (!type) {
        error = where(source, e) + "unknown type '" + e.props.get("type") + "' of " + name;
        return std::nullopt;
      }
      if (k == "argument") {
        // Braced initialisers are evaluated left to right, and name was copied out of the entry
        // earlier, so moving the entry last is sound.
        d.arguments_.push_back({name, *type, std::move(e)});
      } else {
        if (!column_names.insert(name).second) {
          error = where(source, e) + "column " + name + " given twice";
          return std::nullopt;
        }
        // A packed row counts its columns in 16 bits.
        if (d.columns_.size() == report_row::max_columns) {
          error = where(source, e) + "more than " + std::to_string(report_row::max_columns) +
                  " result columns";
          return std::nullopt;
        }
        // Changes the property order in the stored entry, which is the one to_entries() hands back
        // for printing and comparison.
        e.props.move_to_front("name");
        d.columns_.push_back({name, *type, std::move(e)});
      }
    } else if (is_band_keyword(k)) {
      if (d.find_band(k)) {
        error = where(source, e) + "band " + k + " given twice";
        return std::nullopt;
      }
      // A band without a height passes as 0; one whose height is not a whole number is refused
      // here, so band_height() can read it later.
      if (!to_int(e.props.get("height", "0"))) {
        error = where(source, e) + "band " + k + " has no whole-number height";
        return std::nullopt;
      }
      // The order matters: k lives inside e, and its copy into the band's name is made before e is
      // moved.
      d.bands_.push_back({k, std::move(e)});
    } else if (k == "group") {
      auto level = to_int(e.props.get("level"));
      // The expected level is the number of groups so far plus one: after groups 1 and 2 only
      // level 3 is accepted. This rules out gaps and repeats, so group n sits at index n - 1 and
      // the names header.n and trailer.n are unique.
      if (!level || *level != static_cast<int>(d.groups_.size()) + 1) {
        error = where(source, e) + "group levels must run 1, 2, ... in order";
        return std::nullopt;
      }
      report_group g;
      g.level = *level;
      g.by = split_list(e.props.get("by"));
      if (g.by.empty()) {
        error = where(source, e) + "group " + std::to_string(*level) + " has no by=(...) columns";
        return std::nullopt;
      }
      e.props.move_to_front("level");
      g.entry = std::move(e);
      d.groups_.push_back(std::move(g));
    } else if (is_object_keyword(k)) {
      std::string name = e.props.get("name");
      if (name.empty()) {
        error = where(source, e) + k + " object without a name";
        return std::nullopt;
      }
      if (!names.insert(name).second) {
        error = where(source, e) + "object " + name + " given twice";
        return std::nullopt;
      }
      e.props.move_to_front("name");
      d.objects_.push_back({name, std::move(e)});
    } else {
      error = where(source, e) + "unknown entry '" + k + "'";
      return std::nullopt;
    }
  }
  if (!have_report) {
    error = std::string(source) + ":1: no report entry";
    return std::nullopt;
  }
  // Cross checks: groups name result columns, column objects show result columns, every
  // object lies in a band that exists.
  for (const auto& g : d.groups_) {
    for (const auto& c : g.by) {
      if (d.column_index(c) < 0) {
        error = where(source, g.entry) + "group by unknown column " + c;
        return std::nullopt;
      }
    }
  }
  // Built from the groups, so it must wait until the loop has collected them all. The four
  // standard bands are in the list even if the text left them out, so objects may lie in them.
  auto bands = d.band_names();
  for (const auto& o : d.objects_) {
    // A column object has no separate link to its data: its own name must equal that of a result
    // column, letter for letter.
    if (o.kind() == "column" && d.column_index(o.name) < 0) {
      error = where(source, o.entry) + "column object " + o.name + " shows no result column";
      return std::nullopt;
    }
    // An object without a band lies in detail. The name is lowercased because band_names()
    // produces lowercase names and the comparison below is exact.
    std::string band = ascii_lower(o.props().get("band", "detail"));
    // These two are not part of band_names(), so they are allowed here by name.
    bool found = band == "foreground" || band == "background";
    for (const auto& b : bands) found = found || b == band;
    if (!found) {
      error = where(source, o.entry) + "object " + o.name + " lies in unknown band " + band;
      return std::nullopt;
    }
  }
  // Standard bands the text did not give are added with height 0, so find_band() finds all four in
  // a finished definition. They are also printed from then on: a text with only a detail band
  // comes back with four band entries.
  for (const char* needed : {"header", "detail", "summary", "footer"}) {
    if (!d.find_band(needed)) {
      syntax_entry b;
      b.keyword = needed;
      b.props.set("height", "0");
      d.bands_.push_back({needed, std::move(b)});
    }
  }
  return d;
}

// Entries come out in a fixed order by kind, whatever order they were read in, and operator==
// compares these lists. Only the stored entries are used, so changing a name, type or level field
// without its entry does not show in the printed text.
std::vector<syntax_entry> report_definition::to_entries() const {
  std::vector<syntax_entry> out;
  out.push_back(report_);
  // An empty keyword means no query entry was read, since the query is optional.
  if (!query_.keyword.empty()) out.push_back(query_);
  for (const auto& a : arguments_) out.push_back(a.entry);
  for (const auto& c : columns_) out.push_back(c.entry);
  for (const char* b : {"header", "detail", "summary", "footer"}) {
    if (const auto* band = find_band(b)) out.push_back(band->entry);
  }
  for (const auto& g : groups_) out.push_back(g.entry);
  for (const auto& o : objects_) out.push_back(o.entry);
  return out;
}

std::string report_definition::syntax() const { return report_syntax::print(to_entries(), "\r\n"); }

int report_definition::processing() const {
  // A missing processing property and one that is not a whole number both give 1.
  return to_int(report_.props.get("processing", "1")).value_or(1);
}

int report_definition::column_index(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int report_definition::object_index(std::string_view name) const {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into the objects vector, so adding or removing objects can leave it dangling.
report_object* report_definition::find_object(std::string_view name) {
  int i = object_index(name);
  return i < 0 ? nullptr : &objects_[static_cast<std::size_t>(i)];
}

const report_object* report_definition::find_object(std::string_view name) const {
  int i = object_index(name);
  return i < 0 ? nullptr : &objects_[static_cast<std::size_t>(i)];
}

// Ignores case, unlike the object and column lookups. Only the four standard bands are stored
// here; a name such as "header.1" belongs to a group and gives null. The pointer is valid until
// the bands vector changes.
report_band* report_definition::find_band(std::string_view name) {
  for (auto& b : bands_) {
    if (iequals(b.name, name)) return &b;
  }
  return nullptr;
}

const report_band* report_definition::find_band(std::string_view name) const {
  for (const auto& b : bands_) {
    if (iequals(b.name, name)) return &b;
  }
  return nullptr;
}

std::vector<std::string> report_definition::band_names() const {
  std::vector<std::string> out{"header"};
  for (const auto& g : groups_) out.push_back("header." + std::to_string(g.level));
  out.push_back("detail");
  // Trailers run backwards because inner groups close before outer ones: two groups give header.1,
  // header.2, detail, trailer.2, trailer.1.
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
    out.push_back("trailer." + std::to_string(it->level));
  out.push_back("summary");
  out.push_back("footer");
  return out;
}

std::optional<int> report_definition::band_height(std::string_view band) const {
  std::string b = ascii_lower(band);
  // Only a group's band names carry a level (asked once per row for the detail band).
  const bool group_band = b.starts_with("header.") || b.starts_with("trailer.");
  for (const auto& g : groups_) {
    // Leaves before any level string is built when the name cannot belong to a group.
    if (!group_band) break;
    std::string lv = std::to_string(g.level);
    // Group bands have no entry of their own: the height of "header.2" is the header.height
    // property of the level 2 group, and 0 if that is not set.
    if (b == "header." + lv) return to_int(g.entry.props.get("header.height", "0"));
    if (b == "trailer." + lv) return to_int(g.entry.props.get("trailer.height", "0"));
  }
  // A level that no group has, such as "trailer.3" with two groups, also ends up here, matches no
  // stored band and gives null. So do foreground and background, which have no height.
  if (const auto* found = find_band(b)) return to_int(found->entry.props.get("height", "0"));
  return std::nullopt;
}

}  // namespace rt
