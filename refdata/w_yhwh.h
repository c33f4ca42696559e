// The user sheet: the master-data editor over table 用户, with one rule of its own for
// 密码. The grid never holds a stored password form (the definition does not read it);
// a 密码 cell typed into since the row was read or saved (its item status) is written as
// f_hash_password of the typed text, and every other row writes no 密码 at all. The
// typed text stays pending, never its hash, until a write succeeds; then the cells are
// emptied (the save rule's prepare and finish hooks). The signed-in user cannot be deleted,
// nor its 编号 changed: the session knows the user by that key, and a user saved under
// another key would be a user the session no longer finds (and could then delete).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "refdata/refdata_sheets.h"
#include "refdata/w_master_data.h"

namespace refdata {

class w_yhwh : public w_master_data {
 public:
  explicit w_yhwh(const sheetkit::sheet& sheet = sheets::w_yhwh);

 protected:
  bool prepare_update() override;
  void finish_update(bool ok) override;
  bool may_delete(std::int32_t row) override;
  bool may_save() override;

 private:
  // The row holds the signed-in user, known by its 编号 as read (the key a write goes by).
  bool is_signed_in_user(std::int32_t row);
  // The rows whose 密码 was typed into, with the typed text, while a write runs.
  std::vector<std::pair<std::int32_t, std::optional<std::string>>> typed_;
};

}  // namespace refdata
