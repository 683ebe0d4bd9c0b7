// A gauge's elements in tree order, and how its service callback hides them. The host reads
// one pointer at the header's `elements` cell, the root; the module's own cell is the first of
// a constant null-terminated list of the tree's elements in tree order (depth first, parent
// before children, children in `children` order), so a service callback writes every hidden
// bit without walking the tree. Each gauge states what each row of its tree is once, in a
// table of rows in its header: GaugeTree walks the list from the records and checks it against
// that table, and the service callback derives its masks from the same table, both at compile
// time, and writes them with apply_hidden_mask.
#pragma once

#include <array>
#include <bit>
#include <utility>

#include "records.h"

inline ElementHeader* gauge_root(const GaugeHeader* gauge) { return *gauge->elements; }

// A hidden set over a whole tree: bit i stands for the i-th element in tree order (depth first,
// an element before its children), which is the row order of every gauge's tree table.
typedef uint64_t HiddenMask;

constexpr int kMaxTreeElements = 64;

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
  }
  (std::make_integer_sequence<int, N>{});
  constexpr HiddenMask kTreeRows = N == 64 ? ~HiddenMask{0} : (HiddenMask{1} << N) - 1;
  const HiddenMask shown = ~hidden & kTreeRows;
  show_rows(elements, static_cast<uint32_t>(shown));
  if constexpr (N > 32) show_rows(elements + 32, static_cast<uint32_t>(shown >> 32));
}

// Mask of the rows for which `where` holds: bit i for rows[i], row i of the tree. Every
// service callback derives its masks with it at compile time from its gauge's table of rows.
template <typename Row, size_t N, typename Where>
constexpr HiddenMask rows_where(const std::array<Row, N>& rows, Where where) {
  static_assert(N <= kMaxTreeElements);
  HiddenMask mask = 0;
  for (size_t i = 0; i < N; ++i) {
    if (where(rows[i])) mask |= HiddenMask{1} << i;
  }
  return mask;
}

// A row of a gauge's tree: the lighting copy it belongs to and which part of that copy it is.
template <typename Copy, typename Part>
struct TreeRow {
  Copy copy;
  Part part;
};

// Reached only when a table of rows does not cover its tree: it is not constexpr, so the
// gauge whose table it is stops the build with this name in the message.
inline void row_table_does_not_fill_its_tree() {}

// A gauge's table of what each row of its tree is, built at compile time in tree order, a row
// or a run of one copy's parts at a time. A table of other than N rows does not compile.
template <typename Copy, typename Part, int N>
class RowTable {
 public:
  typedef TreeRow<Copy, Part> Row;

  constexpr RowTable& then(Copy copy, Part part) {
    if (next_ == N) {
      row_table_does_not_fill_its_tree();
      return *this;
    }
    rows_[next_++] = {copy, part};
    return *this;
  }

  // One row for each part from `first` through `last`, in the order of their enumeration.
  constexpr RowTable& then_parts(Copy copy, Part first, Part last) {
    for (int part = first; part <= last; ++part) then(copy, static_cast<Part>(part));
    return *this;
  }

  constexpr std::array<Row, N> rows() const {
    if (next_ != N) row_table_does_not_fill_its_tree();
    return rows_;
  }

 private:
  std::array<Row, N> rows_{};
  int next_ = 0;
};

// Reached only when a tree's walk goes wrong: it is not constexpr, so the build of the tree
// that reaches it stops with this name in the message.
inline void tree_walk_disagrees_with_its_records() {}

// Where each row of a tree hangs: its parent's row and its place in the parent's children.
template <int N>
struct TreeShape {
  int parent[N];
  int place[N];
};

// The shape of the tree below `root` in tree order: depth first, an element before its
// children, children in `children` order. N is the tree's element count. The walk must find
// exactly N elements, each stored after the one before it, so that row i of the tree is also
// the i-th element record of the gauge's records; otherwise the tree does not compile.
template <int N>
constexpr TreeShape<N> walk_tree_shape(const ElementHeader* root) {
  static_assert(N > 0 && N <= kMaxTreeElements);
  struct Pending {
    const ElementHeader* element;
    int parent;
    int place;
  };
  TreeShape<N> shape{};
  const ElementHeader* order[N] = {};
  Pending pending[kMaxTreeElements] = {{root, -1, 0}};  // still to visit, the next one last
  int pending_count = 1;
  int count = 0;
  while (pending_count > 0) {
    const Pending next = pending[--pending_count];
    if (count == N || (count > 0 && !(order[count - 1] < next.element))) {
      tree_walk_disagrees_with_its_records();
      return shape;
    }
    order[count] = next.element;
    shape.parent[count] = next.parent;
    shape.place[count] = next.place;
    int children = 0;
    while (next.element->children != nullptr && next.element->children[children] != nullptr) {
      ++children;
    }
    while (children > 0) {
      --children;
      pending[pending_count++] = {next.element->children[children], count, children};
    }
    ++count;
  }
  if (count != N) tree_walk_disagrees_with_its_records();
  return shape;
}

// Reached only when a row of a gauge's table of rows names another element than the one the
// tree's walk finds at that row: it is not constexpr, so the build of the tree stops with this
// name in the message.
inline void row_names_another_element() {}

// A gauge's element records, then its elements in tree order and a null: the list whose first
// cell is the header's `elements` cell. `make` builds the records in place (their children
// arrays point into them). `rows` is the gauge's table of rows and `element_of` the record
// that a row names: row i must be the i-th element of the walk, or the tree does not compile.
// So a row moved in the table, in the records or in a children array alone stops the build.
// The shape is walked and checked on a copy of the records made for the purpose, whose
// addresses the compiler knows are not null even where null checks are kept (the sanitizer
// build); the list then follows that shape through the gauge's own records.
template <typename Records, int N>
struct GaugeTree {
  typedef Records (*MakeRecords)(Records& self, GaugeHeader* gauge);
  template <typename Row>
  using ElementOf = ElementHeader* (*)(Records& records, const Row& row);

  template <typename Row>
  constexpr GaugeTree(GaugeHeader* gauge, MakeRecords make, const std::array<Row, N>& rows,
                      ElementOf<Row> element_of)
      : records(make(records, gauge)),
        tree_order(follow(records.root(), checked_shape(make, rows, element_of))) {}

  Records records;
  const std::array<ElementHeader*, N + 1> tree_order;

 private:
  template <typename Row>
  static constexpr TreeShape<N> checked_shape(MakeRecords make, const std::array<Row, N>& rows,
                                              ElementOf<Row> element_of) {
    Records copy = make(copy, nullptr);
    const TreeShape<N> shape = walk_tree_shape<N>(copy.root());
    const std::array<ElementHeader*, N + 1> order = follow(copy.root(), shape);
    for (int i = 0; i < N; ++i) {
      if (element_of(copy, rows[i]) != order[i]) row_names_another_element();
    }
    return shape;
  }

  static constexpr std::array<ElementHeader*, N + 1> follow(ElementHeader* root,
                                                            const TreeShape<N>& shape) {
    std::array<ElementHeader*, N + 1> order{};
    order[0] = root;
    for (int i = 1; i < N; ++i) order[i] = order[shape.parent[i]]->children[shape.place[i]];
    return order;
  }
};
