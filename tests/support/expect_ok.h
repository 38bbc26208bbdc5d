#pragma once

#include "failure/failure.h"

#include <gtest/gtest.h>

#include <source_location>

namespace vintari::test {

// A step a test relies on: its failure is reported where it was called, with the reason.
template <typename T>
void expectOk(const std::expected<T, Failure>& result, std::source_location at = std::source_location::current())
{
    if (!result)
        ADD_FAILURE_AT(at.file_name(), int(at.line())) << describe(result.error()).toStdString();
}

} // namespace vintari::test
