/*
 * Copies the whole stream buffer, keeping whitespace; a file that cannot be opened throws.
 */
#include "text_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string file_text(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
