#pragma once

#include <string>

#include <gtest/gtest.h>

// Names each row of a parameterised table after its `name` member.
struct RowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
