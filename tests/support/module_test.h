// Fixture of the behaviour suite: a freshly loaded module per test, driven through Linkage
// by a simulated host, once per build.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "builds.h"
#include "module/service_codes.h"

class ModuleTest : public testing::TestWithParam<Build> {
 protected:
  void SetUp() override { session_ = std::make_unique<host::HostSession>(load_build(GetParam())); }
  // A fresh copy of the module, all module-wide state as at load: for tables of scenarios.
  void reload_module() {
    session_.reset();
    SetUp();
  }

  host::HostSession& host() { return *session_; }
  host::SimState& sim() { return session_->state(); }
  GaugeHeader* gauge(const std::string& name) { return session_->gauge(name); }
  ElementHeader* element(const std::string& gauge_name, const std::string& path) {
    return session_->element(gauge_name, path);
  }
  void service(const std::string& gauge_name, uint32_t code, uint32_t extra = 0) {
    session_->service(gauge_name, code, extra);
  }

  // Module-owned bytes of every element of every gauge, to show that nothing but the
  // hidden bits changed.
  std::vector<std::vector<uint8_t>> snapshot_records();

 private:
  std::unique_ptr<host::HostSession> session_;
};

// Typed views of an element record.
template <ElementRecord Record>
Record& as(ElementHeader* element) {
  return *element_record<Record>(element);
}

// Hidden bits of a tree as a string in tree order, '1' hidden and '0' shown: easy to read
// in a table and in a failure message.
std::string hidden_pattern(host::HostSession& host, const std::string& gauge_name);
