// Shared string table: indexes, the documented SST/EXTSST bytes, the splits at the record
// limit and the bucket size that keeps EXTSST in one record.
#include "xls/support/n_cst_sst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/text/codepage.h"

namespace {

using rt::blob;
using rt::utf16le;

utf16le text_of(std::size_t units, char16_t c) {
  return utf16le::from_units(std::u16string(units, c));
}

struct record {
  std::uint16_t type;
  blob data;
};

std::vector<record> records_of(const blob& bytes) {
  std::vector<record> out;
  for (std::size_t pos = 0; pos + 4 <= bytes.size();) {
    const std::uint16_t type = static_cast<std::uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
    const std::size_t length = bytes[pos + 2] | bytes[pos + 3] << 8;
    out.push_back({type, bytes.mid(pos + 4, length)});
    pos += 4 + length;
  }
  return out;
}

std::size_t total_size(const std::vector<record>& records) {
  std::size_t n = 0;
  for (const auto& r : records) n += 4 + r.data.size();
  return n;
}

TEST(n_cst_sst, indexes_in_order_of_first_appearance) {
  n_cst_sst sst;
  EXPECT_EQ(sst.of_add_string(utf16le::from_units(u"ab")), 0u);
  EXPECT_EQ(sst.of_add_string(utf16le::from_units(u"ab")), 0u);
  EXPECT_EQ(sst.of_add_string(utf16le::from_units(u"c")), 1u);
  EXPECT_EQ(sst.of_add_string(utf16le::from_units(u"AB")), 2u) << "case counts";
  EXPECT_EQ(sst.of_add_string(utf16le{}), 3u) << "the empty text is a text";
  EXPECT_EQ(sst.total_in_doc(), 5u);
  EXPECT_EQ(sst.total_unique(), 4u);
  rt::scoped_ansi_codepage cp(1252);
  EXPECT_EQ(sst.of_add_string(std::string_view("c")), 1u) << "code-page text converts first";
}

TEST(n_cst_sst, documented_24_byte_example) {
  n_cst_sst sst;
  sst.of_add_string(utf16le::from_units(u"ab"));
  sst.of_add_string(utf16le::from_units(u"ab"));
  sst.of_add_string(utf16le::from_units(u"c"));
  EXPECT_EQ(sst.of_get_sst(1000).to_hex(),
            blob::from_hex("FC 00 14 00 03 00 00 00 02 00 00 00 02 00 01 61 00 62 00 "
                           "01 00 01 63 00")
                .to_hex());
  ASSERT_EQ(sst.extsst_items().size(), 1u);
  EXPECT_EQ(sst.extsst_items()[0].il_absolute_pos, 1012u);
  EXPECT_EQ(sst.extsst_items()[0].ii_relative_pos, 12u);
  EXPECT_EQ(sst.of_get_extsst().to_hex(), "FF 00 0A 00 08 00 F4 03 00 00 0C 00 00 00");
}

TEST(n_cst_sst, empty_table_and_empty_text) {
  n_cst_sst sst;
  EXPECT_EQ(sst.of_get_extsst().to_hex(), "FF 00 02 00 08 00") << "before any of_get_sst";
  EXPECT_EQ(sst.of_get_sst(0).to_hex(), "FC 00 08 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(sst.of_get_extsst().to_hex(), "FF 00 02 00 08 00");

  n_cst_sst one;
  one.of_add_string(utf16le{});
  EXPECT_EQ(one.of_get_sst(0).to_hex(), "FC 00 0B 00 01 00 00 00 01 00 00 00 00 00 01");
  EXPECT_EQ(one.extsst_items().size(), 1u);
}

TEST(n_cst_sst, split_at_position_8210) {
  n_cst_sst sst;
  sst.of_add_string(text_of(2048, u'a'));  // 12 + 4099
  sst.of_add_string(text_of(2048, u'b'));  // + 4099 = 8210
  sst.of_add_string(text_of(10, u'c'));    // 20 bytes, room 14
  auto records = records_of(sst.of_get_sst(0));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(4 + records[0].data.size(), 8223u) << "the SST record ends with its 8223rd byte";
  blob tail = records[0].data.mid(records[0].data.size() - 13);
  EXPECT_EQ(tail.to_hex(), "0A 00 01 63 00 63 00 63 00 63 00 63 00") << "count of the whole text";
  EXPECT_EQ(records[1].type, 0x003C);
  EXPECT_EQ(records[1].data.to_hex(), "01 63 00 63 00 63 00 63 00 63 00");  // position 15 after it
}

TEST(n_cst_sst, room_of_4_moves_the_text_and_its_bucket) {
  n_cst_sst sst;
  for (int i = 0; i < 7; ++i) sst.of_add_string(text_of(1, static_cast<char16_t>(u'0' + i)));
  sst.of_add_string(text_of(4085, u'a'));  // 12 + 7 * 5 + 8173 = 8220: room 4
  sst.of_add_string(text_of(1, u'c'));     // the ninth text starts bucket 2
  auto records = records_of(sst.of_get_sst(100));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(4 + records[0].data.size(), 8220u);
  EXPECT_EQ(records[1].data.to_hex(), "01 00 01 63 00") << "the whole entry starts the CONTINUE";
  ASSERT_EQ(sst.extsst_items().size(), 2u);
  EXPECT_EQ(sst.extsst_items()[1].ii_relative_pos, 4u);
  EXPECT_EQ(sst.extsst_items()[1].il_absolute_pos, 100u + 8220u + 4u);
}

TEST(n_cst_sst, room_of_5_gives_one_character) {
  n_cst_sst sst;
  sst.of_add_string(text_of(2048, u'a'));  // 4111
  sst.of_add_string(text_of(2048, u'b'));  // 8210
  sst.of_add_string(text_of(3, u'c'));     // 6 bytes: 8219, room 5
  sst.of_add_string(text_of(2, u'd'));
  auto records = records_of(sst.of_get_sst(0));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(4 + records[0].data.size(), 8224u);
  EXPECT_EQ(records[0].data.mid(records[0].data.size() - 5).to_hex(), "02 00 01 64 00");
  EXPECT_EQ(records[1].data.to_hex(), "01 64 00");
}

TEST(n_cst_sst, entry_ending_at_8224_is_not_split) {
  n_cst_sst sst;
  sst.of_add_string(text_of(2000, u'a'));  // 12 + 4003 = 4015
  sst.of_add_string(text_of(2103, u'b'));  // + 4209 = 8224
  auto records = records_of(sst.of_get_sst(0));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(4 + records[0].data.size(), 8224u);
}

TEST(n_cst_sst, long_text_runs_over_several_continue_records) {
  n_cst_sst sst;
  const utf16le text = text_of(20000, u'x');
  sst.of_add_string(text);
  auto records = records_of(sst.of_get_sst(0));
  ASSERT_EQ(records.size(), 5u);
  blob joined = records[0].data.mid(11);  // counts (8), char count (2), option (1)
  EXPECT_EQ(records[0].data.mid(8, 3).to_hex(), "20 4E 01") << "20000 characters";
  for (std::size_t i = 1; i < records.size(); ++i) {
    EXPECT_EQ(records[i].type, 0x003C);
    EXPECT_LE(4 + records[i].data.size(), 8224u);
    EXPECT_EQ(records[i].data[0], 0x01);
    EXPECT_EQ((records[i].data.size() - 1) % 2, 0u) << "whole characters only";
    joined += records[i].data.mid(1);
  }
  EXPECT_TRUE(joined == text.bytes());
}

// Every bucket's absolute position points at the count field of its first text.
void expect_buckets_point_at_texts(n_cst_sst& sst, const std::vector<utf16le>& texts,
                                   std::uint32_t offset) {
  const blob bytes = sst.of_get_sst(offset);
  const std::uint16_t per = sst.string_per_extsst();
  ASSERT_EQ(sst.extsst_items().size(), (texts.size() + per - 1) / per);
  for (std::size_t b = 0; b < sst.extsst_items().size(); ++b) {
    const auto& item = sst.extsst_items()[b];
    const std::size_t at = item.il_absolute_pos - offset;
    ASSERT_LT(at + 1, bytes.size());
    EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, texts[b * per].units()) << "bucket " << b;
    ASSERT_GE(at, item.ii_relative_pos);
    const std::size_t header = at - item.ii_relative_pos;
    EXPECT_TRUE(bytes[header] == 0xFC || bytes[header] == 0x3C) << "bucket " << b;
  }
}

TEST(n_cst_sst, nine_texts_give_two_buckets) {
  n_cst_sst sst;
  std::vector<utf16le> texts;
  for (int i = 0; i < 9; ++i) texts.push_back(text_of(1 + i, u'q'));
  for (const auto& t : texts) sst.of_add_string(t);
  expect_buckets_point_at_texts(sst, texts, 300);
  EXPECT_EQ(sst.of_get_extsst().size(), 22u);
}

TEST(n_cst_sst, bucket_size_keeps_extsst_in_one_record) {
  const struct {
    std::size_t unique;
    std::uint16_t per_bucket;
  } cases[] = {{1023, 8}, {1024, 9}, {9000, 71}, {100000, 782}};
  for (const auto& c : cases) {
    n_cst_sst sst;
    std::vector<utf16le> texts;
    for (std::size_t i = 0; i < c.unique; ++i) {
      texts.push_back(utf16le::from_units(u"text " + std::u16string(1, u'A' + i % 26) +
                                          std::u16string(i % 7, u'z') +
                                          utf16le::from_utf8(std::to_string(i)).to_units()));
    }
    for (const auto& t : texts) sst.of_add_string(t);
    expect_buckets_point_at_texts(sst, texts, 5000);
    EXPECT_EQ(sst.string_per_extsst(), c.per_bucket) << c.unique;
    const blob extsst = sst.of_get_extsst();
    EXPECT_LE(extsst.size(), 8224u) << c.unique;
    EXPECT_EQ(extsst[4] | extsst[5] << 8, c.per_bucket) << "the bucket size in the record";
    for (const auto& r : records_of(sst.of_get_sst(5000))) EXPECT_LE(4 + r.data.size(), 8224u);
  }
}

TEST(n_cst_sst, odd_and_overlong_texts_are_cut_to_whole_characters) {
  n_cst_sst sst;
  EXPECT_EQ(sst.of_add_string(utf16le(blob{0x41, 0x00, 0x42})), 0u);
  EXPECT_EQ(sst.of_add_string(utf16le::from_units(u"A")), 0u) << "the odd byte is dropped";
  sst.of_add_string(text_of(40000, u'y'));
  auto records = records_of(sst.of_get_sst(0));
  std::size_t total = 0;
  for (const auto& r : records) total += r.data.size();
  EXPECT_EQ(records[0].data.mid(13, 2).to_hex(), "FF 7F") << "cut to 32767 characters";
  EXPECT_GT(total, 65534u);
  EXPECT_EQ(total_size(records), sst.of_get_sst(0).size());
}

// The pieces of one split text, each as its record carries it after the option byte.
std::vector<blob> pieces_of_single_text(const std::vector<record>& records) {
  std::vector<blob> pieces{records[0].data.mid(11)};  // counts (8), char count (2), option (1)
  for (std::size_t i = 1; i < records.size(); ++i) pieces.push_back(records[i].data.mid(1));
  return pieces;
}

TEST(n_cst_sst, split_never_falls_inside_a_surrogate_pair) {
  // Leading ASCII letters move the cuts over both halves of the pairs that follow; the
  // first cut lies at byte 8208 or 8210 of the text, the next 8218 bytes further on.
  for (std::size_t lead : {4100u, 4101u, 4102u, 4103u, 4104u}) {
    std::u16string units(lead, u'a');
    for (int i = 0; i < 5000; ++i) units += u"\U0001F600";
    n_cst_sst sst;
    sst.of_add_string(utf16le::from_units(units));
    const auto records = records_of(sst.of_get_sst(0));
    ASSERT_GE(records.size(), 3u) << lead;
    blob joined;
    for (const blob& piece : pieces_of_single_text(records)) {
      ASSERT_GE(piece.size(), 2u) << lead;
      ASSERT_EQ(piece.size() % 2, 0u) << lead;
      const char16_t last =
          static_cast<char16_t>(piece[piece.size() - 2] | piece[piece.size() - 1] << 8);
      EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << "a piece ends inside a pair, lead " << lead;
      joined += piece;
    }
    for (const auto& r : records) EXPECT_LE(4 + r.data.size(), 8224u) << lead;
    EXPECT_TRUE(joined == utf16le::from_units(units).bytes()) << lead;
  }
}

TEST(n_cst_sst, pair_at_room_of_5_starts_the_next_record) {
  n_cst_sst sst;
  sst.of_add_string(text_of(2048, u'a'));
  sst.of_add_string(text_of(2048, u'b'));                  // 8210
  sst.of_add_string(text_of(3, u'c'));                     // 8219: room 5
  sst.of_add_string(utf16le::from_units(u"\U0001F600x"));  // one pair does not fit in 2 bytes
  const auto records = records_of(sst.of_get_sst(0));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(4 + records[0].data.size(), 8219u);
  EXPECT_EQ(records[1].data.to_hex(), "03 00 01 3D D8 00 DE 78 00") << "the whole entry moves";
}

}  // namespace
