#include "variables.h"

#include "tokens.h"

#include "element_builders.h"

// Every field but the token is zero at load.
// clang-format off
constinit ModuleTokens module_tokens = {
    token_variable(token::kFdMode106),        token_variable(token::kFdMode105),
    token_variable(token::kFdMode111),        token_variable(token::kPitch),
    token_variable(token::kBank),             token_variable(token::kDistance),
    token_variable(token::kGlideslopeSignal), token_variable(token::kCourseDeviation),
    token_variable(token::kLampDifferenceA),  token_variable(token::kLampDifferenceB),
    token_variable(token::kLampCondition),    token_variable(token::kReferenceSpeed),
    token_variable(token::kToFrom),           token_variable(token::kHeading),
    token_variable(token::kCourse),           token_variable(token::kHeadingBug),
};
// clang-format on

constinit NamedVariables named_variables = {};
