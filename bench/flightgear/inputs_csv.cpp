/*
 * Writes the module's inputs as CSV, one row per frame. The header and the rows both take their
 * columns from the same function, which keeps them aligned. Rows follow construction, and finish()
 * comes last to report write errors.
 */
#include "inputs_csv.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/host/sim_state.h"
#include "bench/scenario/sim_keys.h"

using host::SimState;
using scenario::NamedVariableInfo;
using scenario::TokenAlias;

namespace flightgear {

namespace {

// Six significant digits: 12345.678 becomes 12345.7.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::vector<InputColumn> input_columns(SimState& sim) {
  std::vector<InputColumn> out;
  for (const TokenAlias& a : scenario::token_aliases()) {
    out.push_back({"token_" + std::to_string(a.token), sim.token(a.token), false});
  }
  for (const NamedVariableInfo& info : scenario::named_variable_infos()) {
    InputColumn column{info.name, std::nullopt, !info.f64};
    // The storage is untyped; the variable's info decides whether 8 or 4 bytes are copied.
    if (const void* storage = sim.named_storage(info.name)) {
      if (info.f64) {
        double value;
        std::memcpy(&value, storage, sizeof value);
        column.value = value;
      } else {
        int32_t value;
        std::memcpy(&value, storage, sizeof value);
        column.value = value;
      }
    }
    out.push_back(std::move(column));
  }
  return out;
}

InputsCsv::InputsCsv(const std::string& path) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error(path + ": cannot write");
  out_ << "frame,time,sim_time,link";
  // An empty state is enough here, since unpublished variables still get a column.
  SimState nothing_published;
  for (const InputColumn& column : input_columns(nothing_published)) out_ << "," << column.name;
  out_ << "\n";
}

void InputsCsv::row(int frame, double time, double sim_time, LinkState link, SimState& sim) {
  out_ << frame << "," << number(time) << "," << number(sim_time) << "," << link_state_name(link);
  for (const InputColumn& column : input_columns(sim)) {
    out_ << ",";
    // The comma is already written, so the cell stays empty and later columns keep their place.
    if (!column.value) continue;
    // number() would turn 1234567 into 1.23457e+06.
    if (column.integer) out_ << int32_t(*column.value);
    else out_ << number(*column.value);
  }
  out_ << "\n";
}

void InputsCsv::finish() {
  // Buffered rows may fail only when flushed, so the stream is tested afterwards.
  out_.flush();
  if (!out_) throw std::runtime_error(path_ + ": could not write every row");
}

}  // namespace flightgear
