// Reaching a gauge's elements from its header. The host reads one pointer at the header's
// `elements` cell, the root; the module's own cell is the first of a constant null-terminated
// list of the tree's elements in tree order (depth first, parent before children, children in
// `children` order), so a service callback writes every hidden bit without walking the tree.
// Service callbacks write hidden bits with these helpers only.
#pragma once

#include <bit>
#include <initializer_list>
#include <utility>

#include "records.h"

inline ElementHeader* gauge_root(const GaugeHeader* gauge) { return *gauge->elements; }

// The element at a path below the root: {} is R, {1, 2} is R.1.2.
inline ElementHeader* element_at(const GaugeHeader* gauge, std::initializer_list<int> path) {
  ElementHeader* element = gauge_root(gauge);
  for (int index : path) element = element->children[index];
  return element;
}

inline void set_hidden(ElementHeader* element, bool hidden) {
  element->image_flags = hidden ? (element->image_flags | kHidden) : (element->image_flags & ~kHidden);
}

// A hidden set over a whole tree: bit i stands for the i-th element in tree order (depth first,
// an element before its children), which is the row order of every gauge's tree table.
typedef uint64_t HiddenMask;

constexpr int kMaxTreeElements = 64;
constexpr int kMaxTreeDepth = 8;

// The element with tree-order index i (0 is the root): row i of the gauge's tree table.
inline ElementHeader* element_in_tree_order(const GaugeHeader* gauge, int index) {
  return gauge->elements[index];
}

// Clears the hidden bit of the elements whose bits are set in `rows` (bit i: elements[i]).
inline void show_rows(ElementHeader* const* elements, uint32_t rows) {
  while (rows != 0) {
    elements[std::countr_zero(rows)]->image_flags &= ~kHidden;
    rows &= rows - 1;
  }
}

// Writes the hidden bit of every element of an N-element tree from the mask; all other bits
// stay. Every element is hidden first, one instruction each, then the shown ones are cleared
// along the mask's clear bits: about a third of what testing every bit costs on i386, where
// the mask is two words. No call into the host comes in between, so nothing sees the first
// pass.
template <int N>
void apply_hidden_mask(const GaugeHeader* gauge, HiddenMask hidden) {
  static_assert(N > 0 && N <= kMaxTreeElements);
  ElementHeader* const* elements = gauge->elements;
  [elements]<int... I>(std::integer_sequence<int, I...>) {
    ((elements[I]->image_flags |= kHidden), ...);
  }(std::make_integer_sequence<int, N>{});
  constexpr HiddenMask kTreeRows = N == 64 ? ~HiddenMask{0} : (HiddenMask{1} << N) - 1;
  const HiddenMask shown = ~hidden & kTreeRows;
  show_rows(elements, static_cast<uint32_t>(shown));
  if constexpr (N > 32) show_rows(elements + 32, static_cast<uint32_t>(shown >> 32));
}

// Mask of the rows whose entry in `rows` differs from `shown` (rows of the other variants).
template <typename Variant, int N>
constexpr HiddenMask rows_not_of(const Variant (&rows)[N], Variant shown) {
  static_assert(N <= kMaxTreeElements);
  HiddenMask mask = 0;
  for (int i = 0; i < N; ++i) {
    if (rows[i] != shown) mask |= HiddenMask{1} << i;
  }
  return mask;
}
