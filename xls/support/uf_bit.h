// Bit operations on unsigned 32-bit values, as the sheet password verifiers use them.
// uf_bitxor combines bits 0 to 15 only; its bits 16 to 31 are always 0.
#pragma once

#include <cstdint>

std::uint32_t uf_bitshl(std::uint32_t al_val, std::int16_t ai_bitcount);  // 0 for counts <0, >=32
std::uint32_t uf_bitand(std::uint32_t al_val1, std::uint32_t al_val2);
std::uint32_t uf_bitshr(std::uint32_t al_val, std::int16_t ai_bitcount);  // 0 for counts <0, >=32
std::uint32_t uf_bitor(std::uint32_t al_val1, std::uint32_t al_val2);
std::uint32_t uf_bitxor(std::uint32_t al_val1, std::uint32_t al_val2);
