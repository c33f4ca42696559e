// The logic of the export progress window; see w_n_dwr_service_progress.h.
#include "export/progress/w_n_dwr_service_progress.h"

#include <cmath>
#include <utility>

#include "runtime/result_codes.h"

// Construction ties the Cancel button to this object, and open then hands control to the face,
// which calls back into ue_open to place the window, start the clock and post the work. From there
// the driver reports through ue_show_progress until it or Cancel closes the window. The face must
// be stored before the bar is fetched from it, so face_ has to stay declared ahead of uo_prog. The
// cancel handler holds this object's address, so the object must stay in place while the face can
// call it.
w_n_dwr_service_progress::w_n_dwr_service_progress(std::unique_ptr<export_progress::face> face,
                                                   n_dwr_datetime dt_srv)
    : face_(std::move(face)), invo_dt_srv(std::move(dt_srv)), uo_prog(face_->bar()) {
  face_->on_cancel = [this] { cb_cancel_clicked(); };
}

void w_n_dwr_service_progress::open(export_progress::work* work) {
  // Stored before the modal call because ue_open reads it; the work is not owned here and must
  // outlive the window's use of it.
  parm = work;
  face_->open_modal([this] { ue_open(); });
}

void w_n_dwr_service_progress::ue_open() {
  face_->set_title(kTitle);
  // Without the screen's size the window keeps its place; the work starts all the same,
  // so the window never waits with nothing running.
  if (const auto screen = face_->screen_size()) {
    face_->move(static_cast<std::int32_t>((screen->width - kWidth) * 0.5),
                static_cast<std::int32_t>((screen->height - kHeight) * 0.5));
  }
  uo_prog.setrange(1, 100);
  idt_start = invo_dt_srv.of_now();
  // Starting both marks together holds back the first estimate until more than five whole seconds
  // after opening.
  idt_last = idt_start;
  if (parm != nullptr) {
    export_progress::work* work = parm;
    face_->post([work] { work->ue_process_work(); });
  }
}

// Scales elapsed time to the whole and subtracts what has passed, so ai_progress must not be zero.
// For 37 seconds at 40 percent, 3700 / 40 - 37 is 55.5, rounded to 56 and then to the nearest
// five: "55 Seconds Remaining". Smaller units are written even at zero once a larger one is
// present, so 3600 gives "1 Hour 0 Minutes 0 Seconds Remaining".
std::string w_n_dwr_service_progress::of_remaining_text(std::int32_t ll_cur_s,
                                                        std::int16_t ai_progress) {
  // The product is a 32-bit integer, the quotient and difference doubles.
  const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(ll_cur_s) * 100);
  const double x = static_cast<double>(product) / ai_progress - ll_cur_s;
  std::int64_t total = static_cast<std::int64_t>(std::round(x));
  total = static_cast<std::int64_t>(std::round(static_cast<double>(total) / 5.0)) * 5;
  const std::int64_t ll_rem_s = total % 60;
  total /= 60;
  const std::int64_t ll_rem_m = total % 60;
  const std::int64_t ll_rem_h = total / 60;

  std::string ls_str;
  if (ll_rem_h == 1) ls_str += "1 Hour ";
  if (ll_rem_h > 1) ls_str += std::to_string(ll_rem_h) + " Hours ";
  if (ll_rem_m == 1) {
    ls_str += "1 Minute ";
  } else if (ll_rem_m > 1 || ll_rem_h > 0) {
    ls_str += std::to_string(ll_rem_m) + " Minutes ";
  }
  if (ll_rem_s == 1) {
    ls_str += "1 Second ";
  } else if (ll_rem_s > 1 || ll_rem_h > 0 || ll_rem_m > 0) {
    ls_str += std::to_string(ll_rem_s) + " Seconds ";
  }
  if (!ls_str.empty()) ls_str += "Remaining";
  return ls_str;
}

std::int16_t w_n_dwr_service_progress::ue_show_progress(std::int16_t ai_progress) {
  const rc_datetime ldt_now = invo_dt_srv.of_now();
  const auto since_last = invo_dt_srv.of_secondsafter(idt_last, ldt_now);
  // A null span, from an invalid clock reading, skips only the estimate; the bar below still
  // moves.
  if (since_last && *since_last > 5) {
    idt_last = ldt_now;
    const auto ll_cur_s = invo_dt_srv.of_secondsafter(idt_start, ldt_now);
    // The test for progress above zero also protects the division in of_remaining_text.
    if (ll_cur_s && *ll_cur_s > 3 && ai_progress > 0) {
      is_remain = of_remaining_text(*ll_cur_s, ai_progress);
      face_->set_remain_text(is_remain);
    }
  }
  uo_prog.setvalue(ai_progress);
  return rt::result::done;
}

void w_n_dwr_service_progress::cb_cancel_clicked() {
  if (parm != nullptr) parm->ue_cancel();
  close();
}

void w_n_dwr_service_progress::close() { face_->close(); }

void w_n_dwr_service_progress::yield() { face_->yield(); }
