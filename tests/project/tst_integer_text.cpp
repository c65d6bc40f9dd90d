/*
 * Tests parseIntegerText and integerTextOr on one table of texts. The rule the rows set out:
 * optional leading spaces, at most one sign, then decimal digits or hex digits after a `$`, `x`,
 * `X`, `0x` or `0X` prefix, with nothing after them. A decimal value must fit a signed 32-bit int.
 * Hex allows at most eight digits, which are read as a 32-bit pattern. integerTextOr returns its
 * fallback whenever parseIntegerText gives nothing.
 */
#include "project/integer_text.h"

#include <QTest>

using namespace tessaro;

class IntegerTextTest : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
};

// The `value` column is only compared when `valid` is true; refused rows carry 0.
void IntegerTextTest::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "8192" << true << 8192;
    QTest::newRow("leading zeros") << "00012" << true << 12;
    QTest::newRow("leading blanks") << "   42" << true << 42;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-3" << true << -3;
    // The sign comes after the blanks and before the hex prefix, so "  -0x10" gives -16.
    QTest::newRow("blanks then sign") << "  -0x10" << true << -16;
    QTest::newRow("largest decimal") << "2147483647" << true << 2147483647;
    // The literal is written as long long and then cast, because `-2147483648` in int would be the
    // negation of an out-of-range literal.
    QTest::newRow("smallest decimal") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("decimal too large") << "2147483648" << false << 0;
    QTest::newRow("decimal too small") << "-2147483649" << false << 0;
    QTest::newRow("dollar") << "$2000" << true << 8192;
    QTest::newRow("x") << "x2000" << true << 8192;
    QTest::newRow("X") << "X2000" << true << 8192;
    QTest::newRow("0x") << "0x2000" << true << 8192;
    QTest::newRow("0X") << "0X2000" << true << 8192;
    QTest::newRow("lower-case digits") << "0xabcdef" << true << 0xABCDEF;
    QTest::newRow("mixed-case digits") << "$aBcD" << true << 0xABCD;
    QTest::newRow("one hex digit") << "$F" << true << 15;
    // Eight hex digits are taken as a two's-complement pattern, so `$FFFFFFFF` is -1 and
    // `$80000000` is the smallest int.
    QTest::newRow("eight hex digits are signed") << "$FFFFFFFF" << true << -1;
    QTest::newRow("largest hex") << "0x7FFFFFFF" << true << 2147483647;
    QTest::newRow("smallest hex") << "$80000000" << true << int(-2147483648LL);
    QTest::newRow("nine hex digits") << "$100000000" << false << 0;
    // The eight-digit limit counts leading zeros, so `0x000000001` is refused even though its
    // value is 1.
    QTest::newRow("nine hex digits with leading zero") << "0x000000001" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("x alone") << "x" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    // Only the space counts as a leading blank; a tab before the digits makes the text invalid.
    QTest::newRow("tab before") << "\t12" << false << 0;
    QTest::newRow("letter") << "abc" << false << 0;
    QTest::newRow("hex digit in decimal") << "12a" << false << 0;
    QTest::newRow("bad hex digit") << "0x1G" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xd9\xa3") << false << 0;
    QTest::newRow("0 alone") << "0" << true << 0;
    QTest::newRow("h suffix") << "10h" << false << 0;
}

// Each row checks both functions. The fallback is -1, so a refused text must make integerTextOr
// return -1, and a valid one must return its parsed value.
void IntegerTextTest::parses()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const auto parsed = parseIntegerText(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
    QCOMPARE(integerTextOr(text, -1), valid ? value : -1);
}

// QTEST_APPLESS_MAIN creates no application object, which these pure text tests do not need.
QTEST_APPLESS_MAIN(IntegerTextTest)
#include "tst_integer_text.moc"
