// QV_ASSERT: checks for our own bugs; on everywhere but plain Release builds.
#pragma once

namespace qv::detail {
[[noreturn]] void assert_failed(const char* cond, const char* file, int line, const char* msg);
}

#if QV_ENABLE_ASSERTS
#define QV_ASSERT(cond, msg)                                                  \
  do {                                                                        \
    if (!(cond)) ::qv::detail::assert_failed(#cond, __FILE__, __LINE__, msg); \
  } while (0)
#else
#define QV_ASSERT(cond, msg) \
  do {                       \
  } while (0)
#endif
