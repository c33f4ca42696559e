// Parser and printer of the definition text.
#include "runtime/report/report_syntax.h"

namespace rt {
namespace {

// Line breaks are not blanks here: report_syntax::parse has cut the text into lines before
// line_parser sees it.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Accepts just what read_value's bare branch reads back unchanged. A leading '(' would be read as
// a list, and an unpaired one, as in "f(x", would swallow the entry's own ')'. An empty value is
// refused too and so prints as a pair of quotes.
bool bare_ok(std::string_view v) {
  if (v.empty() || v.front() == '(') return false;
  int depth = 0;
  for (char c : v) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '~') return false;
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

// A parenthesised list printed as written: balanced, closed at the end, nothing to escape.
bool list_ok(std::string_view v) {
  if (v.size() < 2 || v.front() != '(' || v.back() != ')') return false;
  int depth = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '"' || c == '~' || c == '\r' || c == '\n' || c == '\t') return false;
    if (c == '(') ++depth;
    if (c == ')') {
      --depth;
      // The first group has to end at the last character, because read_value stops there: "(a)(b)"
      // reaches depth 0 at index 2 of 6 and is quoted instead.
      if (depth == 0 && i + 1 != v.size()) return false;
    }
  }
  return depth == 0;
}

class line_parser {
 public:
  // Keeps a view, so the line must outlive the parser. The position runs forward only, which makes
  // one parser good for one line.
  line_parser(std::string_view text) : s_(text) {}

  // Parses one entry; on failure returns an error text.
  std::optional<std::string> parse(syntax_entry& out) {
    skip_blanks();
    std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] != '(' && !is_blank(s_[i_])) ++i_;
    out.keyword = std::string(s_.substr(start, i_ - start));
    if (out.keyword.empty()) return "missing keyword";
    skip_blanks();
    if (i_ >= s_.size() || s_[i_] != '(') return "expected '(' after " + out.keyword;
    ++i_;
    for (;;) {
      skip_blanks();
      if (i_ >= s_.size()) return "missing ')' at the end of " + out.keyword;
      if (s_[i_] == ')') {
        ++i_;
        break;
      }
      std::size_t name_start = i_;
      while (i_ < s_.size() && s_[i_] != '=' && !is_blank(s_[i_]) && s_[i_] != ')') ++i_;
      std::string name(s_.substr(name_start, i_ - name_start));
      // The '=' must follow the name directly, so "a =1" fails here. After "a= 1" the value of a
      // is empty and "1" fails as the next name.
      if (name.empty() || i_ >= s_.size() || s_[i_] != '=')
        return "expected name=value, found '" + std::string(s_.substr(name_start, 20)) + "'";
      ++i_;
      std::string value;
      // read_value returns an error text, so an empty optional means success and leaves i_ just
      // after the value.
      if (auto err = read_value(value)) return err;
      if (out.props.contains(name)) return "property " + name + " given twice";
      out.props.set(name, std::move(value));
    }
    skip_blanks();
    if (i_ != s_.size()) return "unexpected text after ')'";
    return std::nullopt;
  }

 private:
  void skip_blanks() {
    while (i_ < s_.size() && is_blank(s_[i_])) ++i_;
  }

  // The first character picks the form: a quote, a list or, for anything else, a bare value.
  std::optional<std::string> read_value(std::string& value) {
    if (i_ < s_.size() && s_[i_] == '"') {
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) return "unterminated quoted value";
        char c = s_[i_++];
        if (c == '"') break;
        if (c == '~' && i_ < s_.size()) {
          char e = s_[i_];
          switch (e) {
            case '"':
              value += '"';
              ++i_;
              continue;
            case '~':
              value += '~';
              ++i_;
              continue;
            case 't':
              value += '\t';
              ++i_;
              continue;
            case 'r':
              value += '\r';
              ++i_;
              continue;
            case 'n':
              value += '\n';
              ++i_;
              continue;
            default:
              // Keeps the tilde without consuming the next character, which the next round adds as
              // it is: ~' gives both characters. That character cannot be a quote or a tilde, as
              // those have cases above.
              value += '~';
              continue;
          }
        }
        value += c;
      }
      return std::nullopt;
    }
    if (i_ < s_.size() && s_[i_] == '(') {
      int depth = 0;
      std::size_t start = i_;
      // Only parentheses count inside a list; quotes and tildes are taken as plain characters.
      for (; i_ < s_.size(); ++i_) {
        if (s_[i_] == '(') ++depth;
        if (s_[i_] == ')' && --depth == 0) break;
      }
      if (i_ >= s_.size()) return "unterminated list";
      ++i_;
      value = std::string(s_.substr(start, i_ - start));
      return std::nullopt;
    }
    // A bare value ends at a blank or at the entry's ')'; "decimal(2)" keeps its own pair.
    std::size_t start = i_;
    int depth = 0;
    // A blank ends the value even inside parentheses, while a ')' ends it only at depth 0. The
    // value may be empty, as in "a=)".
    while (i_ < s_.size() && !is_blank(s_[i_]) && !(s_[i_] == ')' && depth == 0)) {
      if (s_[i_] == '"') return "a quote inside a bare value";
      if (s_[i_] == '(') ++depth;
      if (s_[i_] == ')') --depth;
      ++i_;
    }
    value = std::string(s_.substr(start, i_ - start));
    return std::nullopt;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<std::vector<syntax_entry>> report_syntax::parse(std::string_view text,
                                                              std::string_view source,
                                                              std::string& error) {
  std::vector<syntax_entry> entries;
  int line_no = 0;
  std::size_t pos = 0;
  // The <= lets an empty text, or one ending in a line break, go through a last empty line, which
  // is skipped. An empty text therefore gives an empty list, not null.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers in errors match the
    // source.
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size() || line.substr(first, 2) == "//") {
      if (end == text.size()) break;
      continue;
    }
    syntax_entry entry;
    entry.line = line_no;
    line_parser p(line);
    // The first bad line ends the parse, and entries already read are dropped with it.
    if (auto err = p.parse(entry)) {
      error = std::string(source) + ":" + std::to_string(line_no) + ": " + *err;
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
    if (end == text.size()) break;
  }
  return entries;
}

// Every tilde is doubled, also one that the parser would have kept alone: the value ~' prints as
// ~~' within quotes and reads back as ~'. The text may thus differ from its source while the
// entries stay equal.
std::string report_syntax::quote_value(std::string_view v) {
  if (bare_ok(v) || list_ok(v)) return std::string(v);
  std::string out = "\"";
  for (char c : v) {
    switch (c) {
      case '"':
        out += "~\"";
        break;
      case '~':
        out += "~~";
        break;
      case '\t':
        out += "~t";
        break;
      case '\r':
        out += "~r";
        break;
      case '\n':
        out += "~n";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

bool report_syntax::name_ok(std::string_view name) {
  return !name.empty() && name.find_first_of(" \t\r\n=)") == std::string_view::npos;
}

// Keyword and names are written unescaped, so a name has to satisfy name_ok for the line to parse
// back; values go through quote_value.
std::string report_syntax::print_entry(const syntax_entry& entry) {
  std::string out = entry.keyword + "(";
  bool first = true;
  for (const auto& [name, value] : entry.props.entries()) {
    if (!first) out += ' ';
    first = false;
    out += name;
    out += '=';
    out += quote_value(value);
  }
  out += ')';
  return out;
}

std::string report_syntax::print(const std::vector<syntax_entry>& entries, std::string_view eol) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // `eol` goes between entries only, so the last line has no line break.
    if (i) out += eol;
    out += print_entry(entries[i]);
  }
  return out;
}

}  // namespace rt
