#include "inputs_csv.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/scenario/sim_keys.h"

using host::SimState;
using scenario::NamedVariableInfo;
using scenario::TokenAlias;

namespace flightgear {

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

InputsCsv::InputsCsv(const std::string& path) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error(path + ": cannot write");
  out_ << "frame,time,sim_time,link";
  for (const TokenAlias& a : scenario::token_aliases()) out_ << ",token_" << a.token;
  for (const NamedVariableInfo& info : scenario::named_variable_infos()) out_ << "," << info.name;
  out_ << "\n";
}

void InputsCsv::row(int frame, double time, double sim_time, LinkState link, SimState& sim) {
  out_ << frame << "," << number(time) << "," << number(sim_time) << "," << link_state_name(link);
  for (const TokenAlias& a : scenario::token_aliases()) out_ << "," << number(sim.token(a.token));
  for (const NamedVariableInfo& info : scenario::named_variable_infos()) {
    out_ << ",";
    const void* storage = sim.named_storage(info.name);
    if (!storage) continue;
    if (info.f64) {
      double value;
      std::memcpy(&value, storage, sizeof value);
      out_ << number(value);
    } else {
      int32_t value;
      std::memcpy(&value, storage, sizeof value);
      out_ << value;
    }
  }
  out_ << "\n";
}

void InputsCsv::finish() {
  out_.flush();
  if (!out_) throw std::runtime_error(path_ + ": could not write every row");
}

}  // namespace flightgear
