#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken invariant: the fuzzer keeps the input that broke it, the corpus replay fails.
[[noreturn]] inline void invariantBroken(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "invariant broken: %s\n%.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}
