#pragma once

#include <string>
#include <string_view>

namespace core {

// The decimal separator from the user's regional settings (UTF-8): their
// first character, whole even when it takes several bytes, or "." when the
// settings give none. Windows allows up to three characters there; the result
// text uses one.
std::string DecimalSeparatorFrom(std::string_view regionalSeparator);

}  // namespace core
