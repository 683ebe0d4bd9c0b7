// Asio's and Beast's own code, the part that is not a template, compiled once for the program
// and its tests rather than in every file that includes them (their separate-compilation
// modes, which CMakeLists.txt sets on everything that links this).
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
