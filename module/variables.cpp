#include "variables.h"

#include "tokens.h"

constinit ModuleTokens module_tokens = {
    {token::kFdMode106},        {token::kFdMode105},         {token::kFdMode111},
    {token::kPitch},            {token::kBank},              {token::kDistance},
    {token::kGlideslopeSignal}, {token::kCourseDeviation},   {token::kLampDifferenceA},
    {token::kLampDifferenceB},  {token::kLampCondition},     {token::kReferenceSpeed},
    {token::kToFrom},           {token::kHeading},           {token::kCourse},
    {token::kHeadingBug},
};

constinit NamedVariables named_variables = {};
