#pragma once
// The coroutine support types. The web toolchain's library still ships them
// under std::experimental, so the engine names them through this header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Halden::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Halden::co
#else
#include <experimental/coroutine>
namespace Halden::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Halden::co
#endif
