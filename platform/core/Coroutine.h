#pragma once
// The coroutine library under one name, `coro`: <coroutine> where the standard library has
// it, else the experimental header of older libc++ builds (the WebAssembly toolchain's),
// which clang accepts in C++20 mode. Everything else is written against `coro::`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
