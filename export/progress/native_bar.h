// export_progress::native_bar: the window system's progress bar that uo_dwr_progressbar drives,
// one call per message of the native control (range, position, step, step-it).
#pragma once

#include <cstdint>

namespace export_progress {

class native_bar {
 public:
  virtual ~native_bar() = default;
  // PBM_SETRANGE: both bounds cut to 16 bits, as the native message carries them.
  virtual void set_range(std::uint16_t min, std::uint16_t max) = 0;
  // PBM_SETPOS.
  virtual void set_pos(std::int32_t value) = 0;
  // PBM_SETSTEP.
  virtual void set_step(std::uint16_t step) = 0;
  // PBM_STEPIT: the bar advances by the step it was last sent.
  virtual void step_it() = 0;
};

}  // namespace export_progress
