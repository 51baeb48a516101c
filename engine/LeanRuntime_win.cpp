// Each package carries a copy of the engine, so the engine leaves out two pieces of the static C++
// runtime that it never needs:
// - the verbose terminate handler, which prints the type of an uncaught exception to a console the
//   engine does not have and brings the whole C++ name demangler with it;
// - the standard library's throw helpers (a string that grows past its maximum, an out-of-range
//   index), which build exception objects with their own copy-on-write string machinery.
// The engine catches none of these exceptions, so each of them ends the process the same way as
// before: abnormally, through abort. Linked into the engine program itself (not into a library),
// these definitions are seen before the runtime's archive members, which are then not linked.
#include <bits/functexcept.h>

#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_exception() { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_cast() { std::abort(); }
void __throw_bad_typeid() { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_domain_error(const char*) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_runtime_error(const char*) { std::abort(); }
void __throw_range_error(const char*) { std::abort(); }
void __throw_overflow_error(const char*) { std::abort(); }
void __throw_underflow_error(const char*) { std::abort(); }
}  // namespace std
