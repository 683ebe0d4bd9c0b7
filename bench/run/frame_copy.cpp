#include "frame_copy.h"

#include <cstring>

#include "bench/host/element_access.h"

using cycle::ElementState;
using cycle::GaugeFrame;

namespace run {

namespace {

// The bytes of an element's record; of a kind the bench does not know, the header, which is
// all the renderer reads of it.
size_t record_size(const ElementHeader* element) {
  const size_t size = host::element_record_size(element->kind);
  return size ? size : sizeof(ElementHeader);
}

size_t words_for(size_t bytes) { return (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t); }

}  // namespace

void FrameCopy::capture(const std::vector<GaugeFrame>& frames) {
  size_t words = 0;
  for (const GaugeFrame& frame : frames) {
    for (const ElementState& state : frame.elements) words += words_for(record_size(state.element));
  }
  if (records_.size() != words) records_.assign(words, 0);
  frames_.resize(frames.size());
  size_t at = 0;
  for (size_t g = 0; g < frames.size(); ++g) {
    frames_[g].gauge = frames[g].gauge;
    frames_[g].elements = frames[g].elements;
    for (ElementState& state : frames_[g].elements) {
      const size_t size = record_size(state.element);
      std::memcpy(&records_[at], state.element, size);
      state.element = reinterpret_cast<ElementHeader*>(&records_[at]);
      at += words_for(size);
    }
  }
}

}  // namespace run
