// n_dwr_string: the string service of the report export. Stateless operations on
// code-page text handled as bytes: lengths count bytes, positions count from 1, a null
// text (std::nullopt) is distinct from "". Arrays hold element 1 at index 0.
// A search for an empty text finds nothing, so every scanning loop ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class n_dwr_string {
 public:
  using text = std::optional<std::string>;
  using text_array = std::vector<std::string>;
  using nullable_array = std::vector<std::optional<std::string>>;

  // Splitting, tokens and joining.
  std::optional<std::int32_t> of_parsetoarray(const text& as_source, const text& as_delimiter,
                                              text_array& as_array) const;
  text of_gettoken(text& as_source, const text& as_separator) const;
  // Null when the separator is null (the token loop could not advance).
  std::optional<std::int16_t> of_stringtoarray(const text& as_source, const text& as_separator,
                                               text_array& as_result) const;
  std::int32_t of_arraytostring(const nullable_array& as_source, const text& as_delimiter,
                                std::string& as_ref_string) const;
  std::int32_t of_arraytostring(const text_array& as_source, const text& as_delimiter,
                                std::string& as_ref_string) const;

  // Searching, replacing and counting.
  std::optional<std::int32_t> of_lastpos(const text& as_source, const text& as_target,
                                         std::optional<std::int32_t> al_start) const;
  std::optional<std::int32_t> of_lastpos(const text& as_source, const text& as_target) const;
  text of_globalreplace(const text& as_source, const text& as_old, const text& as_new,
                        std::optional<bool> ab_ignorecase) const;
  text of_globalreplace(const text& as_source, const text& as_old, const text& as_new) const;
  std::optional<std::int32_t> of_countoccurrences(const text& as_source,
                                                  const text& as_target) const;
  std::optional<std::int32_t> of_countoccurrences(const text& as_source, const text& as_target,
                                                  std::optional<bool> ab_ignorecase) const;

  // keyword=value lists.
  text of_getkeyvalue(const text& as_source, const text& as_keyword,
                      const text& as_separator) const;
  std::optional<std::int16_t> of_setkeyvalue(text& as_source, const text& as_keyword,
                                             const text& as_keyvalue,
                                             const text& as_separator) const;

  // Tidying, escaping, quoting and Cyrillic code pages.
  std::string of_remove_last_spaces_and_empty_rows(const text& as_source) const;
  std::string of_remove_last_spaces_empty_rows(const text& as_source) const;
  std::string of_text_for_expression(const text& a_str) const;
  text of_text_for_text(const text& a_str) const;
  text of_quote(const text& as_source) const;
  std::string of_win2dos(const std::string& str) const;
  std::string of_dos2win(const std::string& str) const;

  // Character tests (a byte is a character; null in gives null out).
  std::optional<bool> of_iswhitespace(const text& as_source) const;
  std::optional<bool> of_isalpha(const text& as_source) const;
  std::optional<bool> of_isalphanum(const text& as_source) const;
  std::optional<bool> of_isnum(const text& as_source) const;
  std::optional<bool> of_isprintable(const text& as_source) const;
  std::optional<bool> of_isformat(const text& as_source) const;
  std::optional<bool> of_ispunctuation(const text& as_source) const;
  std::optional<bool> of_iscomparisonoperator(const text& as_source) const;
  std::optional<bool> of_isarithmeticoperator(const text& as_source) const;
  std::optional<bool> of_isspace(const text& as_source) const;
  std::optional<bool> of_islower(const text& as_source) const;
  std::optional<bool> of_isupper(const text& as_source) const;
  bool of_isempty(const text& as_source) const;

  // Trims: the one- and two-argument forms remove spaces (code 32) only.
  text of_lefttrim(const text& as_source) const;
  text of_lefttrim(const text& as_source, std::optional<bool> ab_remove_spaces) const;
  text of_lefttrim(const text& as_source, std::optional<bool> ab_remove_spaces,
                   std::optional<bool> ab_remove_nonprint) const;
  text of_righttrim(const text& as_source) const;
  text of_righttrim(const text& as_source, std::optional<bool> ab_remove_spaces) const;
  text of_righttrim(const text& as_source, std::optional<bool> ab_remove_spaces,
                    std::optional<bool> ab_remove_nonprint) const;
  text of_trim(const text& as_source) const;
  text of_trim(const text& as_source, std::optional<bool> ab_remove_spaces) const;
  text of_trim(const text& as_source, std::optional<bool> ab_remove_spaces,
               std::optional<bool> ab_remove_nonprint) const;

  // Removals, capitalisation and padding.
  text of_removenonprint(const text& as_source) const;
  text of_removewhitespace(const text& as_source) const;
  text of_wordcap(const text& as_source) const;
  text of_padleft(const text& as_source, std::optional<std::int32_t> al_length) const;
  text of_padright(const text& as_source, std::optional<std::int32_t> al_length) const;
  text of_padleft(const text& as_source, std::optional<std::int32_t> al_length,
                  const text& as_symbol) const;
  text of_padright(const text& as_source, std::optional<std::int32_t> al_length,
                   const text& as_symbol) const;
};
