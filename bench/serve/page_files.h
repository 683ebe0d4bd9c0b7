// The page's files, compiled into the program from bench/serve/page: a fixed table, so no
// part of a request's path ever reaches the file system.
#pragma once

#include <string_view>

namespace serve {

struct PageFile {
  std::string_view path;  // as requested: "/", "/panel.js"
  std::string_view content_type;
  std::string_view body;
};

// Null for a path the table does not hold.
const PageFile* find_page_file(std::string_view path);

}  // namespace serve
