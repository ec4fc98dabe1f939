#include "clear_command.h"

namespace core {

bool ClearRecalculates(std::string_view gradeText) { return !gradeText.empty(); }

}  // namespace core
