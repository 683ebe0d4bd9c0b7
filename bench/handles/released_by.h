// The deleter of an owning handle: it hands the object to its library's own release call, so
// a std::unique_ptr of a C library's object frees it however its owner goes (a throw, an
// early return) and nothing frees it by hand.
#pragma once

namespace handles {

template <auto Release>
struct ReleasedBy {
  template <typename Object>
  void operator()(Object* object) const {
    Release(object);
  }
};

}  // namespace handles
