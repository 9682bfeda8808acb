#pragma once
// The module's one database, as every query of the module names it (names
// are compared without case).
namespace rg::module {

inline constexpr const char* kDatabaseName = "Data_Base";

} // namespace rg::module
