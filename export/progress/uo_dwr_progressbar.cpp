// The progress bar control; see uo_dwr_progressbar.h.
#include "export/progress/uo_dwr_progressbar.h"

namespace {
// Each setter stores its number first and then sends the stored copy on, so the control keeps
// working with no native bar. Range bounds are cut to their low 16 bits on the way: 65537 reaches
// the bar as 1, while maxvalue keeps 65537.
std::uint16_t low16(std::int32_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }
}  // namespace

uo_dwr_progressbar::uo_dwr_progressbar(export_progress::native_bar* native) : hhwnd(native) {
  initialize();
}

void uo_dwr_progressbar::initialize() {
  setrange(minvalue, maxvalue);
  setstep(stepvalue);
}

void uo_dwr_progressbar::setrange(std::int32_t min, std::int32_t max) {
  minvalue = min;
  maxvalue = max;
  if (hhwnd != nullptr) hhwnd->set_range(low16(minvalue), low16(maxvalue));
}

void uo_dwr_progressbar::setstep(std::uint16_t stepval) {
  stepvalue = stepval;
  if (hhwnd != nullptr) hhwnd->set_step(stepvalue);
}

void uo_dwr_progressbar::setvalue(std::int32_t newvalue) {
  // Runs before the store, so a handler that reads value still sees the old position.
  if (valuechanged) valuechanged(value, newvalue);
  value = newvalue;
  if (hhwnd != nullptr) hhwnd->set_pos(value);
}

void uo_dwr_progressbar::stepit() {
  // Adding as unsigned makes a step past the 32-bit limit wrap instead of being undefined signed
  // overflow.
  const std::int32_t stepped = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                                         static_cast<std::uint32_t>(stepvalue));
  if (valuechanged) valuechanged(value, stepped);
  value = stepped;
  if (hhwnd != nullptr) hhwnd->step_it();
}
