// Sanitizer settings built into every test program, so that a test run from ctest or by hand
// checks the same way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZUV_ASAN 1
#endif

#ifdef ZUV_ASAN
extern "C" {
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}
__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
// The one suppressions file, tests/lsan.supp (LSAN_OPTIONS, when set, takes its place).
__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "suppressions=" ZUV_LSAN_SUPPRESSIONS;
}
}
#endif
