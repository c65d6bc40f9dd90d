#include "fuzz_support.h"
#include "project/integer_text.h"

#include <cstdlib>

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto value = parseIntegerText(text);
    // A valid decimal text reads back as the same number when printed again.
    if (value && !text.contains(QLatin1Char('$')) && !text.contains(QLatin1Char('x'))
        && !text.contains(QLatin1Char('X'))) {
        if (parseIntegerText(QString::number(*value)) != value)
            std::abort();
    }
    return 0;
}
