// The lighting variants every gauge draws in, and tables with one entry per variant.
#pragma once

enum class LightingVariant { kPlain, kRed, kBright };
constexpr int kLightingVariants = static_cast<int>(LightingVariant::kBright) + 1;

// A table with one entry per lighting variant, looked up by the variant itself. Each entry is
// made from its own variant, so no order is kept by hand.
template <typename Entry>
struct PerVariant {
  Entry entries[kLightingVariants];

  constexpr const Entry& operator[](LightingVariant variant) const {
    return entries[static_cast<int>(variant)];
  }
};

template <typename Make>
constexpr auto per_variant(Make make) {
  PerVariant<decltype(make(LightingVariant::kPlain))> table{};
  for (int i = 0; i < kLightingVariants; ++i) {
    table.entries[i] = make(static_cast<LightingVariant>(i));
  }
  return table;
}
