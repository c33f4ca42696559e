// The string service: splitting, tokens, joining, searching, replacing, keyword lists,
// escaping, character tests, trims and pads, with null distinct from "".
#include "export/services/n_dwr_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text = n_dwr_string::text;
using text_array = n_dwr_string::text_array;
// A default-constructed text holds no value and compares unequal to "". An expectation against
// null therefore fails if a method returns empty text in its place, and the reverse.
const text null;

// Row shape shared by the two splitting tables, ParseToArray and StringToArray. items is the whole
// array expected after the call, so it also depends on what the test put into the array
// beforehand.
struct split_case {
  const char* name;
  text source;
  text delimiter;
  // nullopt stands for a null result, which is a different outcome from 0 items.
  std::optional<std::int32_t> count;
  text_array items;
};

// An item is what lies before each delimiter, and the rest after the last delimiter counts only if
// it is not empty. So "a;b;" gives 2 items, while ";a" gives "" and "a". A source of spaces gives
// 0, but a tab is not blank here: "\t" split at "\t" yields the "" before it and drops the empty
// rest, hence 1. Matching ignores case, yet the items keep the case of the source.
TEST(n_dwr_string, ParseToArray) {
  const split_case cases[] = {
      {"null source", null, ";", std::nullopt, {}},
      {"null delimiter", "a;b", null, std::nullopt, {}},
      {"blank text gives 0", "   ", ";", 0, {}},
      {"empty text gives 0", "", ";", 0, {}},
      {"tab alone at tab", "\t", "\t", 1, {""}},
      {"no delimiter: whole text untrimmed", " a ", ";", 1, {" a "}},
      {"trailing delimiter drops last", "a;b;", ";", 2, {"a", "b"}},
      {"leading delimiter keeps empty", ";a", ";", 2, {"", "a"}},
      {"empty middle item", "a;;b", ";", 3, {"a", "", "b"}},
      {"delimiter ignores case", "aXb", "x", 2, {"a", "b"}},
      {"items come from the source", "AxbXc", "X", 3, {"A", "b", "c"}},
      {"empty delimiter never found", "abc", "", 1, {"abc"}},
      {"two-byte delimiter", "a\r\nb", "\r\n", 2, {"a", "b"}},
  };
  n_dwr_string s;
  for (const split_case& c : cases) {
    // A fresh array for each row, so the comparison sees only what this call stored. What happens
    // to older elements is the subject of the next test.
    text_array items;
    EXPECT_EQ(s.of_parsetoarray(c.source, c.delimiter, items), c.count) << c.name;
    EXPECT_EQ(items, c.items) << c.name;
  }
}

// Items are stored over the existing elements and the array is not shortened. With five elements
// and "a\tb", the first two change and "3", "4", "5" stay, so a caller must go by the returned
// count and not by the size. A blank source returns 0 and leaves the array as it was.
TEST(n_dwr_string, ParseToArrayLeavesElementsBeyondTheCount) {
  n_dwr_string s;
  text_array items{"1", "2", "3", "4", "5"};
  EXPECT_EQ(s.of_parsetoarray("a\tb", "\t", items), 2);
  EXPECT_EQ(items, (text_array{"a", "b", "3", "4", "5"}));
  text_array untouched{"x"};
  EXPECT_EQ(s.of_parsetoarray("  ", "\t", untouched), 0);
  EXPECT_EQ(untouched, text_array{"x"});
}

// The token is returned and cut from the source together with its separator, so repeated calls
// walk through the text. Without a separator in the source, the whole text is the token and the
// source becomes "", not null.
TEST(n_dwr_string, GetToken) {
  n_dwr_string s;
  text source = "abc";
  EXPECT_EQ(s.of_gettoken(source, ";"), "abc");
  EXPECT_EQ(source, "");
  source = ";abc";
  EXPECT_EQ(s.of_gettoken(source, ";"), "");
  EXPECT_EQ(source, "abc");
  source = "aXb";
  EXPECT_EQ(s.of_gettoken(source, "x"), "aXb");  // case-sensitive
  // A null separator returns null and takes nothing from the source. A loop that runs until the
  // source is "" would make no progress with it.
  source = "a;b";
  EXPECT_EQ(s.of_gettoken(source, null), null);
  EXPECT_EQ(source, "a;b");
  source = null;
  EXPECT_EQ(s.of_gettoken(source, ";"), null);
  EXPECT_EQ(source, null);
}

// Unlike of_parsetoarray, this split respects case, has no blank check ("   " is one token) and
// replaces the old contents of the array. "\ta\t\tb" gives "", "a", "", "b", while a separator at
// the very end adds no token. A null source counts as 0 tokens, but a null separator gives a null
// count.
TEST(n_dwr_string, StringToArray) {
  const split_case cases[] = {
      {"spaces are one token", "   ", "\t", 1, {"   "}},
      {"empty text", "", "\t", 0, {}},
      {"null text", null, "\t", 0, {}},
      {"trailing separator", "header\tdetail\t", "\t", 2, {"header", "detail"}},
      {"empty tokens kept", "\ta\t\tb", "\t", 4, {"", "a", "", "b"}},
      {"case-sensitive", "aXb", "x", 1, {"aXb"}},
      {"empty separator ends", "ab", "", 1, {"ab"}},
      {"null separator ends", "ab", null, std::nullopt, {}},
  };
  n_dwr_string s;
  for (const split_case& c : cases) {
    // The seeded element proves that the array is emptied even when the count is 0 or null.
    text_array items{"old"};
    const auto count = s.of_stringtoarray(c.source, c.delimiter, items);
    // The count is unwrapped and wrapped again as a 32-bit optional, so both sides of the
    // comparison have the same type and null stays null.
    EXPECT_EQ(count ? std::optional<std::int32_t>(*count) : std::nullopt, c.count) << c.name;
    EXPECT_EQ(items, c.items) << c.name;
  }
}

// Null and empty items are skipped together with their separator: "a", "", null, "b" joins to
// "a;b", not "a;;b". Joining and then splitting therefore does not restore an array that had empty
// items. An empty array or a null separator returns -1 and leaves the output string alone.
TEST(n_dwr_string, ArrayToString) {
  n_dwr_string s;
  std::string joined = "kept";
  EXPECT_EQ(s.of_arraytostring(n_dwr_string::nullable_array{"a", "", null, "b"}, ";", joined), 1);
  EXPECT_EQ(joined, "a;b");
  joined = "kept";
  EXPECT_EQ(s.of_arraytostring(n_dwr_string::nullable_array{}, ";", joined), -1);
  EXPECT_EQ(joined, "kept");
  EXPECT_EQ(s.of_arraytostring(text_array{"a"}, null, joined), -1);
  EXPECT_EQ(joined, "kept");
  // An array that has only empty items still succeeds: the result is 1 and the output is
  // overwritten with "", unlike the -1 for an array without items.
  EXPECT_EQ(s.of_arraytostring(text_array{"", ""}, ";", joined), 1);
  EXPECT_EQ(joined, "");
  EXPECT_EQ(s.of_arraytostring(text_array{"0.00", "-0.00"}, ";", joined), 1);
  EXPECT_EQ(joined, "0.00;-0.00");
}

// Positions count from 1, and 0 means not found. The start limits where a match may begin, not
// where it ends: "bc" begins at 2 and 5 in "abcabc", so start 4 gives 2, and start 5 gives 5
// although that match runs to 6. Start 0 searches the whole text, a start past the end acts like
// the end, and -1 finds nothing.
TEST(n_dwr_string, LastPos) {
  struct Case {
    text source;
    text target;
    std::optional<std::int32_t> start;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"abcabc", "bc", 0, 5},  {"abcabc", "bc", 4, 2},
      {"abcabc", "bc", 5, 5},  {"abcabc", "bc", -1, 0},
      {"abcabc", "bc", 99, 5}, {"", "bc", 0, 0},
      {"abcabc", "BC", 0, 0},  {null, "bc", 0, std::nullopt},
      {"abc", "", 0, 0},       {"abc", "bc", std::nullopt, std::nullopt},
  };
  n_dwr_string s;
  for (const Case& c : cases) {
    EXPECT_EQ(s.of_lastpos(c.source, c.target, c.start), c.expected)
        << c.source.value_or("null") << " " << c.start.value_or(-99);
  }
  EXPECT_EQ(s.of_lastpos("abcabc", "abc"), 4);
  EXPECT_EQ(s.of_lastpos("abcabc", null), std::nullopt);
}

// After each replacement the search goes on behind the inserted text, which is why a new text that
// contains the old one still ends: "xax" with "a" to "bab" becomes "xbabx". Matches do not
// overlap, so "aaa" with "aa" to "b" uses the first two bytes and gives "ba". A null in any
// argument, the flag included, makes the result null.
TEST(n_dwr_string, GlobalReplace) {
  struct Case {
    const char* name;
    text source;
    text old_text;
    text new_text;
    std::optional<bool> ignore_case;
    text expected;
  } cases[] = {
      {"ignores case", "A-a", "a", "b", true, "b-b"},
      {"respects case", "A-a", "a", "b", false, "A-b"},
      {"no overlap", "aaa", "aa", "b", false, "ba"},
      {"never looks into inserted text", "aa", "a", "aa", false, "aaaa"},
      {"pattern in own replacement ends", "xax", "a", "bab", true, "xbabx"},
      {"empty pattern ends, unchanged", "abc", "", "x", true, "abc"},
      {"replace with nothing", "aaa", "a", "", false, ""},
      {"inserted keeps its case", "Format", "FORMAT", "x", true, "x"},
      {"null source", null, "a", "b", true, null},
      {"null new", "a", "a", null, true, null},
      {"null flag", "a", "a", "b", std::nullopt, null},
      {"quote to tilde quote", "a'b'", "'", "~'", true, "a~'b~'"},
  };
  n_dwr_string s;
  for (const Case& c : cases) {
    EXPECT_EQ(s.of_globalreplace(c.source, c.old_text, c.new_text, c.ignore_case), c.expected)
        << c.name;
  }
  // Without the flag, case is ignored, so both letters are replaced.
  EXPECT_EQ(s.of_globalreplace("A-a", "a", "b"), "b-b");
  EXPECT_EQ(s.of_globalreplace("A-a", null, "b"), null);
}

// Counting follows the same rules as replacing: case is ignored unless the flag says false, and
// matches do not overlap, so "aa" occurs once in "aaa". An empty pattern counts 0.
TEST(n_dwr_string, CountOccurrences) {
  n_dwr_string s;
  EXPECT_EQ(s.of_countoccurrences("Aaa", "a"), 3);
  EXPECT_EQ(s.of_countoccurrences("Aaa", "a", false), 2);
  EXPECT_EQ(s.of_countoccurrences("aaa", "aa", false), 1);
  EXPECT_EQ(s.of_countoccurrences("aaa", "", true), 0);
  EXPECT_EQ(s.of_countoccurrences(null, "a"), std::nullopt);
}

// The keyword is searched without regard to case and accepted where "=" follows, with blanks
// allowed between. The value runs to the next separator, or to the end, and is trimmed: "B = two
// ;" gives "two". No word boundary is checked in front, so "b" matches the end of "ab" in
// "ab=1;b=2" and gives "1". A keyword that is not found gives "", while null is the answer to a
// null argument.
TEST(n_dwr_string, GetKeyValue) {
  struct Case {
    text source;
    text keyword;
    text separator;
    text expected;
  } cases[] = {
      {"a=1; B = two ;c=3", "b", ";", "two"},
      {"a=1; B = two ;c=3", "d", ";", ""},
      {"ab=1;b=2", "b", ";", "1"},  // found inside ab first
      {"x=b;b=2", "b", ";", "2"},   // the b of a value is not followed by "="
      {"a=1;b=2", "b", ";;", "2"},  // no separator after: to the end
      {"a=1", "", ";", ""},         // empty keyword is never found
      {null, "b", ";", null},
      {"b=1", "b", null, null},
  };
  n_dwr_string s;
  for (const Case& c : cases) {
    EXPECT_EQ(s.of_getkeyvalue(c.source, c.keyword, c.separator), c.expected)
        << c.source.value_or("null") << " / " << c.keyword.value_or("null");
  }
}

// The source is edited in place. What lies between "=" and the next separator is replaced in each
// matching entry, so "b = 2" keeps the blank before "=" and loses the one after it: "b =9". The
// walk resumes behind the new value, so a value such as "b=b=" is not matched again. The result is
// 1 if something was replaced, -1 if nothing was, and null for a null argument.
TEST(n_dwr_string, SetKeyValue) {
  struct Case {
    const char* name;
    text source;
    text keyword;
    text value;
    text separator;
    std::optional<std::int16_t> result;
    text after;
  } cases[] = {
      {"missing keyword", "a=1;b=2", "z", "9", ";", -1, "a=1;b=2"},
      {"every entry", "b=1;b=2", "b", "9", ";", 1, "b=9;b=9"},
      {"blanks before = kept", "a=1;b = 2;c=3", "b", "9", ";", 1, "a=1;b =9;c=3"},
      {"two-byte separator", "a=1;;b=2;;c=3", "b", "9", ";;", 1, "a=1;;b=9;;c=3"},
      {"last entry to the end", "a=1;b=2", "b", "9", ";", 1, "a=1;b=9"},
      {"value holding keyword ends", "b=1;c=2", "b", "b=b=", ";", 1, "b=b=b=;c=2"},
      {"empty keyword ends", "b=1", "", "9", ";", -1, "b=1"},
      {"null value", "b=1", "b", null, ";", std::nullopt, "b=1"},
  };
  n_dwr_string s;
  for (const Case& c : cases) {
    // The method writes through its argument and the table rows are const, so each row works on a
    // copy.
    text source = c.source;
    EXPECT_EQ(s.of_setkeyvalue(source, c.keyword, c.value, c.separator), c.result) << c.name;
    EXPECT_EQ(source, c.after) << c.name;
  }
}

// Long texts with a keyword at every byte, and many tokens: each walk is one pass, so these
// end at once (a walk that copied or converted the rest of the text at every step would
// take minutes here).
TEST(n_dwr_string, LongTextsAreWalkedOnce) {
  n_dwr_string s;
  const std::string many_b(400000, 'b');
  // Each of the 400000 bytes matches the keyword, but only the last is followed by "=", so the
  // search must reject all the others first.
  EXPECT_EQ(s.of_getkeyvalue(many_b + "= 7 ;c=1", std::string("B"), std::string(";")), "7");
  // Here the last candidate is followed by a blank and then the end of the text, so no "=" is ever
  // found.
  EXPECT_EQ(s.of_getkeyvalue(many_b + " ", std::string("b"), std::string(";")), "");

  text source = many_b + "=1;c=2";
  EXPECT_EQ(s.of_setkeyvalue(source, std::string("b"), std::string("9"), std::string(";")), 1);
  EXPECT_EQ(source, many_b + "=9;c=2");

  std::string tokens;
  // Each token has 100 bytes and a tab, about 3.3 million bytes in all. The final tab must not add
  // a token, so the count equals the number of rounds.
  for (int i = 0; i < 32767; ++i) tokens += std::string(100, 'x') + "\t";
  text_array items;
  EXPECT_EQ(s.of_stringtoarray(tokens, std::string("\t"), items), 32767);
  // ASSERT stops the test here on a wrong size, because back() on an empty vector is undefined.
  ASSERT_EQ(items.size(), 32767u);
  EXPECT_EQ(items.back(), std::string(100, 'x'));
}

// Trailing spaces go from every row, but empty rows go only from the end. "a  \r\nb \r\n
// \r\n\r\n" shrinks to "a\r\nb", whereas an empty row at the start or in the middle stays as a
// bare line break. Null comes back as "", not as null.
TEST(n_dwr_string, RemoveLastSpacesAndEmptyRows) {
  n_dwr_string s;
  EXPECT_EQ(s.of_remove_last_spaces_and_empty_rows("a  \r\nb \r\n  \r\n\r\n"), "a\r\nb");
  EXPECT_EQ(s.of_remove_last_spaces_and_empty_rows("  \r\nabc"), "\r\nabc");
  EXPECT_EQ(s.of_remove_last_spaces_and_empty_rows(null), "");
  EXPECT_EQ(s.of_remove_last_spaces_empty_rows("   "), "");
  EXPECT_EQ(s.of_remove_last_spaces_empty_rows("x\r\n \r\ny "), "x\r\n\r\ny");
}

// The expression form turns a tilde into four, a single quote into ~~' and a double quote into ~",
// and null into "". The text form doubles "&" and "~", puts one tilde before a quote and keeps
// null. A tilde added for a quote must not be doubled itself: "~'" becomes three tildes and the
// quote, not four.
TEST(n_dwr_string, EscapingAndQuoting) {
  n_dwr_string s;
  EXPECT_EQ(s.of_text_for_expression("a~b"), "a~~~~b");
  EXPECT_EQ(s.of_text_for_expression("it's"), "it~~'s");
  EXPECT_EQ(s.of_text_for_expression("say \"x\""), "say ~\"x~\"");
  EXPECT_EQ(s.of_text_for_expression(null), "");
  EXPECT_EQ(s.of_text_for_text("A&B"), "A&&B");
  EXPECT_EQ(s.of_text_for_text("~'"), "~~~'");
  EXPECT_EQ(s.of_text_for_text("\""), "~\"");
  EXPECT_EQ(s.of_text_for_text(null), null);
  EXPECT_EQ(s.of_quote(""), "\"\"");
  // of_quote only adds the outer quotes; a quote inside the text is not escaped.
  EXPECT_EQ(s.of_quote("a\"b"), "\"a\"b\"");
  EXPECT_EQ(s.of_quote(null), null);
}

TEST(n_dwr_string, CyrillicCodePages) {
  n_dwr_string s;
  // The bytes are listed one by one because a hex escape in a string literal takes in every hex
  // digit that follows: "\xA8a" would be read as one escape.
  const std::string win{'\xC0', '\xFF', '\xA8', 'a'};
  EXPECT_EQ(s.of_win2dos(win), (std::string{'\x80', '\xEF', '\xA8', 'a'}));
  const std::string dos{'\xE0', '\xB0', '\xF0', '\x80'};
  EXPECT_EQ(s.of_dos2win(dos), (std::string{'\xF0', '\xB0', '\xF0', '\xC0'}));
}

// Case folding must step over both bytes of a double-byte character. If the trail byte 0x41 were
// folded as a letter, the count of "a" would be 1, the replaced text would hold a changed
// character, and of_islower would see a capital.
TEST(n_dwr_string, CaseConversionSkipsDoubleByteCharacters) {
  n_dwr_string s;
  // 0x81 0x41 is one double-byte character whose trail byte is the code of 'A'.
  const std::string wide{'\x81', 'A', 'b'};
  EXPECT_EQ(s.of_countoccurrences(wide, "a"), 0);
  EXPECT_EQ(s.of_globalreplace(wide, "B", "c"), (std::string{'\x81', 'A', 'c'}));
  EXPECT_EQ(s.of_islower(std::string{'\x81', 'A'}), true);
}

// Most of these tests ask whether every byte belongs to a class, and null gives null. Empty text
// is false for whitespace and space but true for of_islower, because the case tests only look for
// a letter of the wrong case; "1+2" therefore passes as both lower and upper.
TEST(n_dwr_string, ByteClassTests) {
  n_dwr_string s;
  struct Case {
    const char* name;
    // A pointer to a const member function lets one loop run methods that share this signature.
    std::optional<bool> (n_dwr_string::*test)(const text&) const;
    text source;
    std::optional<bool> expected;
  } cases[] = {
      {"whitespace with backspace", &n_dwr_string::of_iswhitespace, " \b ", true},
      {"whitespace empty", &n_dwr_string::of_iswhitespace, "", false},
      {"whitespace null", &n_dwr_string::of_iswhitespace, null, std::nullopt},
      {"alpha", &n_dwr_string::of_isalpha, "abXY", true},
      {"alpha digit", &n_dwr_string::of_isalpha, "ab1", false},
      {"alphanum", &n_dwr_string::of_isalphanum, "ab1", true},
      {"num", &n_dwr_string::of_isnum, "0123", true},
      {"num sign", &n_dwr_string::of_isnum, "-5", false},
      {"num point", &n_dwr_string::of_isnum, "1.5", false},
      {"num space", &n_dwr_string::of_isnum, "1 000", false},
      {"printable", &n_dwr_string::of_isprintable, " ~", true},
      {"printable tab", &n_dwr_string::of_isprintable, "a\tb", false},
      {"format hyphen", &n_dwr_string::of_isformat, "-/", true},
      {"format letter", &n_dwr_string::of_isformat, "-a", false},
      {"punctuation hyphen", &n_dwr_string::of_ispunctuation, "-", false},
      {"punctuation", &n_dwr_string::of_ispunctuation, "!\"',.:;?", true},
      {"comparison", &n_dwr_string::of_iscomparisonoperator, "<=>", true},
      {"arithmetic", &n_dwr_string::of_isarithmeticoperator, "()*+-/^", true},
      {"arithmetic equals", &n_dwr_string::of_isarithmeticoperator, "=", false},
      {"double-byte fails", &n_dwr_string::of_isprintable, "\xB0\xA1", false},
      {"space", &n_dwr_string::of_isspace, "   ", true},
      {"space empty", &n_dwr_string::of_isspace, "", false},
      {"space tab", &n_dwr_string::of_isspace, " \t", false},
      {"lower empty", &n_dwr_string::of_islower, "", true},
      {"lower no letters", &n_dwr_string::of_islower, "1+2", true},
      {"upper no letters", &n_dwr_string::of_isupper, "1+2", true},
      {"lower with capital", &n_dwr_string::of_islower, "aB", false},
      {"upper null", &n_dwr_string::of_isupper, null, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ((s.*c.test)(c.source), c.expected) << c.name;
  // of_isempty answers true for null instead of passing null on, and a single space is not empty.
  EXPECT_TRUE(s.of_isempty(null));
  EXPECT_TRUE(s.of_isempty(""));
  EXPECT_FALSE(s.of_isempty(" "));
}

// The two flags choose which bytes may be removed, and trimming stops at the first byte that
// neither flag covers. In " \ta\t" with only nonprint set, the leading space shields the tab
// behind it, so the left side stays whole and the right side loses its tab.
TEST(n_dwr_string, Trims) {
  n_dwr_string s;
  struct Case {
    const char* name;
    text source;
    std::optional<bool> spaces;
    std::optional<bool> nonprint;
    text left;
    text right;
    text both;
  } cases[] = {
      {"spaces only leave tab", " \t a ", true, false, "\t a ", " \t a", "\t a"},
      {"both flags", " \t a \r\n", true, true, "a \r\n", " \t a", "a"},
      {"nonprint stops at space", " \ta\t", false, true, " \ta\t", " \ta", " \ta"},
      {"no flags", " a ", false, false, " a ", " a ", " a "},
      {"all removable gives empty", " \t ", true, true, "", "", ""},
      {"high bytes are nonprint", "\xB0\xA1x", false, true, "x", "\xB0\xA1x", "x"},
      {"null flag", " a ", std::nullopt, true, null, null, null},
      {"null source", null, true, true, null, null, null},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.of_lefttrim(c.source, c.spaces, c.nonprint), c.left) << c.name;
    EXPECT_EQ(s.of_righttrim(c.source, c.spaces, c.nonprint), c.right) << c.name;
    EXPECT_EQ(s.of_trim(c.source, c.spaces, c.nonprint), c.both) << c.name;
  }
  // By default only spaces are trimmed, so the leading tab stays and protects the spaces after it.
  EXPECT_EQ(s.of_trim("\t  a  "), "\t  a");
  EXPECT_EQ(s.of_lefttrim("  a  "), "a  ");
  EXPECT_EQ(s.of_righttrim("  a  ", true), "  a");
  // A null flag is not the same as an omitted one: the result is null.
  EXPECT_EQ(s.of_trim(" a ", std::nullopt), null);
}

// of_removenonprint keeps spaces and drops tabs and line breaks; of_removewhitespace drops the
// spaces too, and the backspace.
TEST(n_dwr_string, RemovalsAndWordCap) {
  n_dwr_string s;
  EXPECT_EQ(s.of_removenonprint("a b\tc\r\n"), "a bc");
  EXPECT_EQ(s.of_removewhitespace(" a b\tc\r\n\b"), "abc");
  EXPECT_EQ(s.of_removenonprint(null), null);
  // A letter becomes a capital when no letter stands directly before it, and all other letters
  // become lower case. Digits and apostrophes thus start a new word: "3rd" gives "3Rd" and
  // "o'neil" gives "O'Neil".
  struct Case {
    text source;
    text expected;
  } cases[] = {{"hello WORLD", "Hello World"},
               {"o'neil", "O'Neil"},
               {"3rd row", "3Rd Row"},
               {"ab1cd", "Ab1Cd"},
               {"", ""},
               {null, null}};
  for (const Case& c : cases) EXPECT_EQ(s.of_wordcap(c.source), c.expected);
}

// The number is the total length wanted, and a text that is already as long or longer is returned
// uncut. A longer symbol is repeated from the first position of the result, with the text covering
// its own place. For "7" padded to 4 with "ab", the pattern is "abab": the left pad takes
// positions 1 to 3, "aba", and the right pad takes positions 2 to 4, "bab".
TEST(n_dwr_string, Pads) {
  n_dwr_string s;
  EXPECT_EQ(s.of_padleft("ab", 2), "ab");
  EXPECT_EQ(s.of_padleft("abc", 2), "abc");
  EXPECT_EQ(s.of_padleft("", 3), "   ");
  EXPECT_EQ(s.of_padright("a", 3), "a  ");
  EXPECT_EQ(s.of_padleft("a", -1), "a");
  EXPECT_EQ(s.of_padleft("a", std::nullopt), null);
  EXPECT_EQ(s.of_padleft("", 3, "ab"), "aba");
  EXPECT_EQ(s.of_padleft("7", 4, "ab"), "aba7");
  EXPECT_EQ(s.of_padright("7", 4, "ab"), "7bab");
  EXPECT_EQ(s.of_padleft("7", 3, "xyzw"), "xy7");
  EXPECT_EQ(s.of_padright("7", 3, "xyzw"), "7yz");
  // A null symbol returns the text unpadded, whereas a null length or a null text gives null.
  EXPECT_EQ(s.of_padleft("7", 3, null), "7");
  EXPECT_EQ(s.of_padleft(null, 3, "x"), null);
  EXPECT_EQ(s.of_padright("7", 3, ""), "7");  // an empty symbol ends
}

}  // namespace
