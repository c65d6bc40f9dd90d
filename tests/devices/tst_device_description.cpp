/*
 * Tests readDeviceDescription and parseDeviceDescription. Both turn EDS bytes into a
 * DeviceDescription, which holds a DeviceDictionary and a list of warnings, or into an error whose
 * text names the file, often a line, and the reason. Fixture files check the identity fields,
 * object order and sub-objects, while inline texts built with edsText check encodings, warnings
 * that leave objects out, and the exact wording of each format error. The limits on line length,
 * total values and file size are probed at their edges. The last test writes the gateway EDS with
 * Write_EDS and reads it back, comparing its default PDOs with the table from Read_EDS_PDO.
 */
#include "description/eds_pdo_lists.h"
#include "description/eds_writer.h"
#include "devices/device_description.h"
#include "devices/device_pdos.h"
#include "devices/eds_section_table.h"
#include "device_files.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// Reading devices' EDS files: the fixtures that look like devices' own files,
// the text forms real files use, what is left out with a warning, and every
// way a file can be refused.
class DeviceDescriptionTest : public QObject {
    Q_OBJECT
private slots:
    void readsDrive();
    void readsIoModuleArrays();
    void readsCompactSubObjects();
    void toleratesHandEditedFile();
    void textEncoding_data();
    void textEncoding();
    void warnings_data();
    void warnings();
    void formatErrors_data();
    void formatErrors();
    void hostileFiles_data();
    void hostileFiles();
    void tooManyValues();
    void fileErrors();
    void readsGatewayFileOfOwnWriter();
};

namespace {

// This name is given to parseDeviceDescription, and every expected message begins with it as
// "dev.eds: ".
const QString kFile = QStringLiteral("dev.eds");

// Reads a fixture that is meant to succeed. On failure it logs the error text and returns a
// default-built description, so the reason is in the log before the test's checks run on the empty
// result.
DeviceDescription readFixture(const QString& name)
{
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(name));
    if (!read) {
        qWarning("%s", qPrintable(read.error().text()));
        return {};
    }
    return read.value();
}

// A device whose only object, 0x1000, has the section given; its header is line 6.
QByteArray withObject(std::initializer_list<const char*> section)
{
    return edsText(
               {"[DeviceInfo]", "VendorName=Test", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1000", "[1000]"})
        + edsText(section);
}

// Lists the indexes in the dictionary's own order, so one comparison checks both which objects
// were read and their order.
QList<int> indexes(const DeviceDictionary& dictionary)
{
    QList<int> list;
    for (const DeviceObject& object : dictionary.objects)
        list << object.index;
    return list;
}

QStringList names(const DeviceObject& object)
{
    QStringList list;
    for (const DictionaryEntry& entry : object.entries)
        list << entry.name;
    return list;
}

// Lists the defaults by sub-object position; an entry without a default appears as an empty
// string, not as a gap.
QStringList defaults(const DeviceObject& object)
{
    QStringList list;
    for (const DictionaryEntry& entry : object.entries)
        list << entry.defaultValue;
    return list;
}

} // namespace

void DeviceDescriptionTest::readsDrive()
{
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(QStringLiteral("drive.eds")));
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
    // A valid fixture must also read without warnings, not merely succeed.
    QCOMPARE(read->warnings, QStringList());
    const DeviceDictionary& dictionary = read->dictionary;
    const DeviceInfo& info = dictionary.info;
    QCOMPARE(info.vendorName, QStringLiteral("Quellwerk Antriebe"));
    QCOMPARE(info.vendorNumber, std::optional<quint32>(0x2A7));
    QCOMPARE(info.productName, QStringLiteral("SD-200 Servo Drive"));
    QCOMPARE(info.productNumber, std::optional<quint32>(0x00C80001));
    QCOMPARE(info.revisionNumber, std::optional<quint32>(0x00010003));
    QCOMPARE(info.orderCode, QStringLiteral("SD-200-CO"));
    QCOMPARE(info.baudRates, QList<int>({20, 50, 125, 250, 500, 1000}));
    QCOMPARE(info.fileName, QStringLiteral("drive.eds"));
    QCOMPARE(info.description, QStringLiteral("Servo drive SD-200 with CiA 402 drive profile"));
    QCOMPARE(info.edsVersion, QStringLiteral("4.0"));

    // The three lists, in index order, whatever list names an object.
    QCOMPARE(indexes(dictionary),
             QList<int>({0x1000, 0x1001, 0x1008, 0x1017, 0x1018, 0x1200, 0x1400, 0x1401, 0x1600, 0x1601, 0x1800,
                         0x1801, 0x1802, 0x1A00, 0x1A01, 0x1A02, 0x2000, 0x6040, 0x6041, 0x6060, 0x6064, 0x607A}));

    const DeviceObject* identity = dictionary.object(0x1018);
    QCOMPARE(identity->objectType, ObjectType::Record);
    QCOMPARE(identity->name, QStringLiteral("Identity object"));
    QCOMPARE(
        names(*identity),
        QStringList({"Highest sub-index supported", "Vendor-ID", "Product code", "Revision number", "Serial number"}));
    // The serial number has no default, yet it stays in the list as an empty string.
    QCOMPARE(defaults(*identity), QStringList({"4", "0x000002A7", "0x00C80001", "0x00010003", ""}));

    const DictionaryEntry* controlword = dictionary.entry(0x6040, 0);
    QCOMPARE(controlword->name, QStringLiteral("Controlword"));
    QCOMPARE(controlword->dataType, quint16(0x0006));
    QCOMPARE(controlword->accessType, AccessType::Rww);
    QVERIFY(controlword->pdoMapping);
    QCOMPARE(controlword->size, std::optional<int>(2));
    QCOMPARE(dictionary.entry(0x6060, 0)->size, std::optional<int>(1));
    QCOMPARE(dictionary.entry(0x6064, 0)->size, std::optional<int>(4));
    QCOMPARE(dictionary.entry(0x6064, 0)->defaultValue, QString());
    // A $NODEID expression is kept as its text and is not evaluated.
    QCOMPARE(dictionary.entry(0x1200, 1)->defaultValue, QStringLiteral("$NODEID+0x600"));
    // A string has no size: nothing that needs one is offered it.
    QCOMPARE(dictionary.entry(0x1008, 0)->dataType, quint16(0x0009));
    QCOMPARE(dictionary.entry(0x1008, 0)->size, std::optional<int>());
    QCOMPARE(dictionary.entry(0x1008, 0)->accessType, AccessType::Const);
    // Looking up a sub-index or an object that the file lacks returns null.
    QVERIFY(!dictionary.entry(0x6040, 1));
    QVERIFY(!dictionary.entry(0x6061, 0));
}

void DeviceDescriptionTest::readsIoModuleArrays()
{
    const DeviceDescription read = readFixture(QStringLiteral("io_module.eds"));
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(read.dictionary.info.productNumber, std::optional<quint32>(401016));
    QCOMPARE(read.dictionary.info.baudRates, QList<int>({10, 20, 50, 125, 250, 500, 800, 1000}));
    const DeviceObject* inputs = read.dictionary.object(0x6000);
    QCOMPARE(inputs->objectType, ObjectType::Array);
    QCOMPARE(names(*inputs),
             QStringList({"Number of input 8-bit blocks", "Read inputs 1 to 8", "Read inputs 9 to 16"}));
    // entry() on an object takes the sub-index, and the entry it returns also carries its own
    // index and sub-index.
    const DictionaryEntry* input = inputs->entry(2);
    QCOMPARE(input->index, quint16(0x6000));
    QCOMPARE(input->subIndex, quint8(2));
    QCOMPARE(input->accessType, AccessType::Ro);
    QVERIFY(input->pdoMapping);
    QCOMPARE(input->size, std::optional<int>(1));
    const DictionaryEntry* output = read.dictionary.entry(0x6200, 1);
    QCOMPARE(output->accessType, AccessType::Rww);
    QCOMPARE(output->defaultValue, QStringLiteral("0"));
    QVERIFY(!read.dictionary.entry(0x6200, 3));
}

void DeviceDescriptionTest::readsCompactSubObjects()
{
    const DeviceDescription read = readFixture(QStringLiteral("compact.eds"));
    QCOMPARE(read.warnings, QStringList());
    const DeviceDictionary& dictionary = read.dictionary;

    // Sub-index 0 counts the sub-objects; names come from [6000Name] where it has them.
    const DeviceObject* inputs = dictionary.object(0x6000);
    QCOMPARE(names(*inputs), QStringList({"Number of entries", "Read input 8-bit1", "Inputs 9-16"}));
    // Sub-index 0 of a compact object is built by the reader: it is read-only, not mappable, and
    // its default is the number of sub-objects that follow, here 2.
    const DictionaryEntry* count = inputs->entry(0);
    QCOMPARE(count->dataType, quint16(0x0005));
    QCOMPARE(count->accessType, AccessType::Ro);
    QVERIFY(!count->pdoMapping);
    QCOMPARE(count->defaultValue, QStringLiteral("2"));
    // Sub-indexes 1 and 2 take the object's DataType and AccessType and can be mapped.
    for (int sub = 1; sub <= 2; ++sub) {
        const DictionaryEntry* entry = inputs->entry(sub);
        QCOMPARE(entry->dataType, quint16(0x0005));
        QCOMPARE(entry->accessType, AccessType::Ro);
        QVERIFY(entry->pdoMapping);
        QCOMPARE(entry->size, std::optional<int>(1));
    }

    // Default values: the object's own, unless [6200Value] gives one.
    QCOMPARE(defaults(*dictionary.object(0x6200)), QStringList({"4", "0", "0", "0", "0xFF"}));
    QCOMPARE(dictionary.entry(0x6401, 2)->size, std::optional<int>(2));
    QCOMPARE(dictionary.entry(0x6401, 2)->name, QStringLiteral("Read analogue input 16-bit2"));
    // 0x1A01 is read as a compact object too: sub-index 0 holds the count 2, and the mapping
    // defaults keep their hex text.
    QCOMPARE(defaults(*dictionary.object(0x1A01)), QStringList({"2", "0x64010110", "0x64010210"}));
}

void DeviceDescriptionTest::toleratesHandEditedFile()
{
    // This file must read with no warning and no error, despite its irregular text.
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(QStringLiteral("sloppy.eds")));
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
    QCOMPARE(read->warnings, QStringList());
    const DeviceInfo& info = read->dictionary.info;
    // Latin-1 text, keys in any case, blanks and tabs around "=", a ";" inside a value.
    QCOMPARE(info.vendorName, QStringLiteral("Gie\u00dferei M\u00fcller"));
    QCOMPARE(info.vendorNumber, std::optional<quint32>(0x5C));
    QCOMPARE(info.productName, QStringLiteral("PT-10 Druckmessumformer"));
    QCOMPARE(info.productNumber, std::optional<quint32>(8));
    QCOMPARE(info.baudRates, QList<int>({250, 500}));
    QCOMPARE(info.description, QStringLiteral("Pressure transmitter; 0-10 bar"));
    // The unlisted [2100] is not read.
    QCOMPARE(indexes(read->dictionary), QList<int>({0x1000, 0x1001, 0x1017, 0x1800, 0x1A00, 0x6130}));
    const DictionaryEntry* deviceType = read->dictionary.entry(0x1000, 0);
    QCOMPARE(deviceType->dataType, quint16(7));
    QCOMPARE(deviceType->accessType, AccessType::Ro);
    // The default keeps its leading zero, because defaults stay text and are not turned into
    // numbers.
    QCOMPARE(read->dictionary.entry(0x1017, 0)->defaultValue, QStringLiteral("0764"));
    // A tab inside a value is kept.
    QCOMPARE(read->dictionary.entry(0x6130, 1)->name, QStringLiteral("Pressure\t(mbar)"));
    QCOMPARE(read->dictionary.entry(0x6130, 1)->size, std::optional<int>(4));
    QCOMPARE(names(*read->dictionary.object(0x1A00)), QStringList({"Number of mapped objects", "Mapped object 1"}));
}

void DeviceDescriptionTest::textEncoding_data()
{
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller \xE2\x82\xAC") << QStringLiteral("M\u00fcller \u20ac");
    QTest::newRow("Latin-1") << QByteArray("M\xFCller") << QStringLiteral("M\u00fcller");
    // The first two bytes alone would be valid UTF-8, but the third is not, so none of the value
    // is read as UTF-8. Each byte becomes one Latin-1 character.
    QTest::newRow("Latin-1 that starts like UTF-8")
        << QByteArray("\xC3\xBC\xFC") << QStringLiteral("\u00c3\u00bc\u00fc");
    QTest::newRow("ASCII") << QByteArray("Mueller") << QStringLiteral("Mueller");
}

void DeviceDescriptionTest::textEncoding()
{
    QFETCH(QByteArray, vendor);
    QFETCH(QString, expected);
    // This is a minimal valid file: the two required sections with SupportedObjects=0 and no
    // objects.
    const QByteArray text = "[DeviceInfo]\r\nVendorName=" + vendor + "\r\n[MandatoryObjects]\r\nSupportedObjects=0\r\n";
    // Each case runs twice, with and without a leading UTF-8 byte order mark, and both runs must
    // give the same vendor name.
    for (const QByteArray& bytes : {text, QByteArray("\xEF\xBB\xBF") + text}) {
        const Result<DeviceDescription> read = parseDeviceDescription(bytes, kFile);
        QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
        QCOMPARE(read->dictionary.info.vendorName, expected);
    }
}

void DeviceDescriptionTest::warnings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("objects");

    // The section for 0x1000 that each row listing 0x1000 appends.
    const QByteArray deviceType = edsText({"[1000]", "ParameterName=Device type", "DataType=0x0007", "AccessType=ro"});
    // When 0x1001 is listed but has no [1001] section, that is only a warning: the object is left
    // out and reading goes on.
    QTest::newRow("listed without section")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=2", "1=0x1000", "2=0x1001"}) + deviceType
        << QStringList{"dev.eds: object 0x1001: listed in [MandatoryObjects] but the file has no section [1001]; the "
                       "object is left out"}
        << QList<int>{0x1000};
    QTest::newRow("listed twice")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1000", "[OptionalObjects]",
                    "SupportedObjects=1", "1=0x1000"})
            + deviceType
        << QStringList{"dev.eds: object 0x1000: listed a second time, in [OptionalObjects] at line 7; it is read once"}
        << QList<int>{0x1000};
    // A section that no list names is ignored entirely. Even the invalid AccessType in its
    // sub-object section gives neither an error nor a warning.
    QTest::newRow("section no list names")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1000"}) + deviceType
            + edsText({"[2000]", "ParameterName=Unlisted", "DataType=0x0005", "AccessType=rw", "[2000sub3]",
                       "AccessType=bogus"})
        << QStringList() << QList<int>{0x1000};

    const QByteArray identityListed = edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1018"});
    // A SubNumber that disagrees with the sub-object sections found is only warned about, and the
    // object is read with the sections it has.
    QTest::newRow("SubNumber disagrees")
        << identityListed
            + edsText({"[1018]", "ParameterName=Identity", "ObjectType=0x9", "SubNumber=5", "[1018sub0]",
                       "ParameterName=Count", "DataType=0x0005", "AccessType=ro", "[1018sub1]", "ParameterName=Vendor",
                       "DataType=0x0007", "AccessType=ro"})
        << QStringList{"dev.eds: object 0x1018: SubNumber=5 but the file has 2 sub-object sections"}
        << QList<int>{0x1018};
    // A record with no sub-object sections is left out with a warning rather than refused.
    QTest::newRow("record without sub-objects")
        << identityListed + edsText({"[1018]", "ParameterName=Identity", "ObjectType=0x9", "SubNumber=5"})
        << QStringList{"dev.eds: object 0x1018: the file describes none of its sub-objects; the object is left out"}
        << QList<int>();
    // [1018Name] gives sub-indexes 1 and 3 while CompactSubObj=2. Sub-index 3 is out of range and
    // skipped, and NrOfEntries=4 is checked against the two keys given, so both warnings appear in
    // this order.
    QTest::newRow("compact names beyond the sub-objects")
        << identityListed
            + edsText({"[1018]", "ParameterName=Identity", "ObjectType=0x9", "CompactSubObj=2", "DataType=0x0007",
                       "AccessType=ro", "[1018Name]", "NrOfEntries=4", "1=Vendor", "3=Revision"})
        << QStringList{"dev.eds: object 0x1018: [1018Name] gives sub-index 3, beyond CompactSubObj=2; it is not read",
                       "dev.eds: object 0x1018: [1018Name] declares NrOfEntries=4 but gives 2"}
        << QList<int>{0x1018};
    // A PDO object whose COB-ID sub-object has no default is still read; only its default PDO is
    // given up.
    QTest::newRow("PDO without default COB-ID")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1800", "[1800]",
                    "ParameterName=TPDO1", "ObjectType=0x9", "[1800sub1]", "ParameterName=COB-ID", "DataType=0x0007",
                    "AccessType=rw"})
        << QStringList{"dev.eds: object 0x1800: the COB-ID at sub-index 1 has no default value; the PDO has no default"}
        << QList<int>{0x1800};
}

void DeviceDescriptionTest::warnings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, objects);
    const Result<DeviceDescription> read = parseDeviceDescription(bytes, kFile);
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
    QCOMPARE(read->warnings, expected);
    QCOMPARE(indexes(read->dictionary), objects);
}

void DeviceDescriptionTest::formatErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // Empty input is refused before any section is looked for.
    QTest::newRow("empty") << QByteArray() << "dev.eds: the file is empty";
    QTest::newRow("no [DeviceInfo]") << edsText({"[FileInfo]", "FileName=x.eds"})
                                     << "dev.eds: the file has no [DeviceInfo] section; it is not an EDS file";
    QTest::newRow("no [MandatoryObjects]")
        << edsText({"[DeviceInfo]", "VendorName=Test"})
        << "dev.eds: the file has no [MandatoryObjects] section; it is not an EDS file";
    QTest::newRow("pair before the first section")
        << edsText({"VendorName=Test", "[DeviceInfo]"})
        << "dev.eds: line 1: the pair \"VendorName\" comes before the first section";
    QTest::newRow("line without =")
        << edsText({"[DeviceInfo]", "VendorName Test"})
        << "dev.eds: line 2: the line is neither a section header \"[name]\", a pair \"key=value\" nor a comment";
    QTest::newRow("header without ]") << edsText({"[DeviceInfo"})
                                      << "dev.eds: line 1: the section header has no closing \"]\"";
    QTest::newRow("text after header") << edsText({"[DeviceInfo] extra"})
                                       << "dev.eds: line 1: text follows the section header";
    QTest::newRow("empty header") << edsText({"[ ]"}) << "dev.eds: line 1: the section header names no section";
    QTest::newRow("no key") << edsText({"[DeviceInfo]", " = Test"}) << "dev.eds: line 2: no key before \"=\"";
    // The explicit length of 32 keeps the embedded NUL. Building from the literal alone would stop
    // at that NUL and lose the byte under test.
    QTest::newRow("NUL byte") << QByteArray(
        "[DeviceInfo]\r\nVendorName=Te\0st\r\n",
        32) << "dev.eds: line 2: the line holds the control character 0x00; an EDS file is plain text";
    QTest::newRow("escape character")
        << edsText({"[DeviceInfo]", "", "VendorName=\x1b[1mTest"})
        << "dev.eds: line 3: the line holds the control character 0x1B; an EDS file is plain text";
    // The value alone is kMaxEdsLineLength characters long, so with the 12 characters of
    // "Description=" the line goes past the limit, which the message states as 8192.
    QTest::newRow("overlong line") << "[DeviceInfo]\nDescription=" + QByteArray(kMaxEdsLineLength, 'x') + "\n"
                                   << "dev.eds: line 2: the line is longer than 8192 characters";
    // Section names and keys compare without regard to case, so [DEVICEINFO] repeats [DeviceInfo]
    // and vendorname repeats VendorName. The message shows the first spelling of the section but
    // the second spelling of the key.
    QTest::newRow("section twice") << edsText(
        {"[DeviceInfo]", "VendorName=A", "[DEVICEINFO]", "VendorName=B", "[MandatoryObjects]",
         "SupportedObjects=0"}) << "dev.eds: line 3: the section [DeviceInfo] appears a second time (first at line 1)";
    QTest::newRow("key twice") << edsText(
        {"[DeviceInfo]", "VendorName=A",
         "vendorname=B"}) << "dev.eds: line 3: the key vendorname appears a second time in the section [DeviceInfo]";
    QTest::newRow("vendor number not a number")
        << edsText({"[DeviceInfo]", "VendorNumber=0x12G"}) << "dev.eds: line 2: VendorNumber=0x12G is not a number";
    // Numbers must fit in 32 bits; 0x100000000 is one past the largest.
    QTest::newRow("product number beyond 32 bits") << edsText({"[DeviceInfo]", "ProductNumber=0x100000000"})
                                                   << "dev.eds: line 2: ProductNumber=0x100000000 exceeds 4294967295";
    QTest::newRow("baud rate flag") << edsText({"[DeviceInfo]", "BaudRate_125=yes"})
                                    << "dev.eds: line 2: BaudRate_125=yes is neither 0 nor 1";

    // A list with no SupportedObjects is reported at its header line, 2.
    QTest::newRow("list without count") << edsText({"[DeviceInfo]", "[MandatoryObjects]", "1=0x1000"})
                                        << "dev.eds: line 2: the section [MandatoryObjects] has no SupportedObjects";
    // The count is limited to 65535, the size of the range 0x0001 to 0xFFFF, and it is checked
    // before any entry.
    QTest::newRow("count beyond every index")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=65536"})
        << "dev.eds: line 3: SupportedObjects=65536 exceeds 65535";
    QTest::newRow("entry beyond the count")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1000", "2=0x1001"})
        << "dev.eds: line 5: entry 2 is beyond SupportedObjects=1";
    // A missing entry has no line of its own, so it is reported at the section header.
    QTest::newRow("entry missing") << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=2", "1=0x1000"})
                                   << "dev.eds: line 2: SupportedObjects=2 but entry 2 is missing";
    // Entry numbers compare as numbers, so 01 repeats 1.
    QTest::newRow("entry twice") << edsText(
        {"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=2", "1=0x1000", "01=0x1001"})
                                 << "dev.eds: line 5: entry 1 appears a second time";
    QTest::newRow("key that is no entry")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "One=0x1000"})
        << "dev.eds: line 4: the key One is neither SupportedObjects nor an entry number";
    // Index 0 and any index beyond 16 bits both fall outside 0x0001 to 0xFFFF.
    QTest::newRow("index zero") << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0"})
                                << "dev.eds: line 4: 1=0 is not an object index from 0x0001 to 0xFFFF";
    QTest::newRow("index beyond 16 bits")
        << edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=1", "1=0x10000"})
        << "dev.eds: line 4: 1=0x10000 is not an object index from 0x0001 to 0xFFFF";

    QTest::newRow("no ParameterName") << withObject({"DataType=0x0007", "AccessType=ro"})
                                      << "dev.eds: line 6: the section [1000] has no ParameterName";
    QTest::newRow("unknown ObjectType")
        << withObject({"ParameterName=Device type", "ObjectType=0x3"})
        << "dev.eds: line 8: ObjectType=0x3 is not one of 0x2 (DOMAIN), 0x5 (DEFTYPE), 0x6 (DEFSTRUCT), 0x7 (VAR), "
           "0x8 (ARRAY), 0x9 (RECORD)";
    QTest::newRow("no DataType") << withObject({"ParameterName=Device type", "AccessType=ro"})
                                 << "dev.eds: line 6: the section [1000] has no DataType";
    QTest::newRow("DataType beyond 16 bits") << withObject({"ParameterName=Device type", "DataType=0x10007"})
                                             << "dev.eds: line 8: DataType=0x10007 exceeds 65535";
    QTest::newRow("no AccessType") << withObject({"ParameterName=Device type", "DataType=0x0007"})
                                   << "dev.eds: line 6: the section [1000] has no AccessType";
    QTest::newRow("unknown AccessType") << withObject({"ParameterName=Device type", "DataType=0x0007", "AccessType=r"})
                                        << "dev.eds: line 9: AccessType=r is not one of ro, wo, rw, rwr, rww, const";
    QTest::newRow("PDOMapping 2") << withObject(
        {"ParameterName=Device type", "DataType=0x0007", "AccessType=ro", "PDOMapping=2"})
                                  << "dev.eds: line 10: PDOMapping=2 is neither 0 nor 1";
    // CompactSubObj is limited to 254, while SubNumber, further down, is limited to 256.
    QTest::newRow("CompactSubObj beyond 254") << withObject(
        {"ParameterName=Store", "ObjectType=0x8", "CompactSubObj=255", "DataType=0x0007", "AccessType=rw"})
                                              << "dev.eds: line 9: CompactSubObj=255 exceeds 254";
    QTest::newRow("NrOfEntries beyond 254")
        << withObject({"ParameterName=Store", "ObjectType=0x8", "CompactSubObj=2", "DataType=0x0007", "AccessType=rw",
                       "[1000Name]", "NrOfEntries=1000"})
        << "dev.eds: line 13: NrOfEntries=1000 exceeds 254";
    // In a [1000Value] section, key 0 is refused, because keys there run from 1 to 254 besides
    // NrOfEntries.
    QTest::newRow("name of sub-index 0") << withObject(
        {"ParameterName=Store", "ObjectType=0x8", "CompactSubObj=2", "DataType=0x0007", "AccessType=rw", "[1000Value]",
         "0=7"}) << "dev.eds: line 13: the key 0 is neither NrOfEntries nor a sub-index from 1 to 254";
    QTest::newRow("SubNumber beyond 256") << withObject({"ParameterName=Identity", "ObjectType=0x9", "SubNumber=300"})
                                          << "dev.eds: line 9: SubNumber=300 exceeds 256";
    QTest::newRow("sub-object that is an array")
        << withObject({"ParameterName=Identity", "ObjectType=0x9", "[1000sub0]", "ParameterName=Count",
                       "ObjectType=0x8", "DataType=0x0005", "AccessType=ro"})
        << "dev.eds: line 11: ObjectType=0x8: a sub-object is a VAR (0x7)";
    QTest::newRow("sub-object twice")
        << withObject({"ParameterName=Identity", "ObjectType=0x9", "[1000sub1]", "ParameterName=Vendor",
                       "DataType=0x0007", "AccessType=ro", "[1000sub01]", "ParameterName=Vendor", "DataType=0x0007",
                       "AccessType=ro"})
        << "dev.eds: line 13: a second section for sub-index 1 of object 0x1000 (the first is [1000sub1] at line 9)";
    // A sub-object section is checked for AccessType just as an object section is, and the error
    // is reported at its own header.
    QTest::newRow("sub-object without access type") << withObject(
        {"ParameterName=Identity", "ObjectType=0x9", "[1000sub0]", "ParameterName=Count", "DataType=0x0005"})
                                                    << "dev.eds: line 9: the section [1000sub0] has no AccessType";
}

void DeviceDescriptionTest::formatErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const Result<DeviceDescription> read = parseDeviceDescription(bytes, kFile);
    QVERIFY(!read.ok());
    QCOMPARE(read.error().text(), expected);
}

// These fixtures are built to break the reader. Each must fail at the stated line, with the
// fixture's shown path in front.
void DeviceDescriptionTest::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("truncated") << "truncated.eds"
                               << "line 136: the section header has no closing \"]\"";
    QTest::newRow("binary") << "binary.eds"
                            << "line 1: the line holds the control character 0x7F; an EDS file is plain text";
    QTest::newRow("huge count") << "huge_counts.eds"
                                << "line 59: SupportedObjects=4294967295 exceeds 65535";
}

void DeviceDescriptionTest::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(name));
    QVERIFY(!read.ok());
    QCOMPARE(read.error().text(), shownPath(deviceFixture(name)) + QStringLiteral(": ") + expected);
}

// Compact objects of 255 values each: the 258th passes the limit.
void DeviceDescriptionTest::tooManyValues()
{
    // Each object has CompactSubObj=254 plus sub-index 0, which makes 255 values. Then 257 objects
    // make 65535 values, within 65536, and the 258th raises the total to 65790.
    const int objects = 258;
    QByteArray bytes
        = edsText({"[DeviceInfo]", "[MandatoryObjects]"}) + "SupportedObjects=" + QByteArray::number(objects) + "\n";
    // Objects run up from 0x2000. QByteArray::number writes hex without padding, so the 258th
    // object is 2101.
    for (int k = 1; k <= objects; ++k)
        bytes += QByteArray::number(k) + "=0x" + QByteArray::number(0x2000 + k - 1, 16) + "\n";
    for (int k = 1; k <= objects; ++k)
        bytes += "[" + QByteArray::number(0x2000 + k - 1, 16) + "]\n"
            + edsText({"ParameterName=Store", "ObjectType=0x8", "CompactSubObj=254", "DataType=0x0005",
                       "AccessType=ro"});
    const Result<DeviceDescription> read = parseDeviceDescription(bytes, kFile);
    QVERIFY(!read.ok());
    QCOMPARE(read.error().text(),
             QStringLiteral("dev.eds: line 1804: with the object [2101] the file describes more than 65536 values"));
    // One object fewer is read.
    bytes.replace("SupportedObjects=258", "SupportedObjects=257");
    bytes.replace("258=0x2101\n", "");
    QVERIFY(parseDeviceDescription(bytes, kFile).ok());
}

void DeviceDescriptionTest::fileErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing file is reported after its shown path.
    const QString missing = dir.filePath(QStringLiteral("missing.eds"));
    QCOMPARE(readDeviceDescription(missing).error().text(),
             shownPath(missing) + QStringLiteral(": the file does not exist"));

    const QString large = dir.filePath(QStringLiteral("large.eds"));
    // Comment lines up to the size given.
    const auto fileOfSize = [](qsizetype size) {
        QByteArray bytes = edsText({"[DeviceInfo]", "[MandatoryObjects]", "SupportedObjects=0"});
        const QByteArray comment = ';' + QByteArray(98, 'x') + '\n';
        while (bytes.size() + comment.size() <= size)
            bytes += comment;
        return bytes + QByteArray(size - bytes.size(), ';');
    };
    // One byte over kMaxDeviceFileSize is refused by size, while the same content at exactly the
    // limit reads, so the limit is inclusive.
    writeBytes(large, fileOfSize(kMaxDeviceFileSize + 1));
    QCOMPARE(readDeviceDescription(large).error().text(),
             shownPath(large) + QStringLiteral(": the file is larger than 4194304 bytes"));
    writeBytes(large, fileOfSize(kMaxDeviceFileSize));
    const Result<DeviceDescription> atLimit = readDeviceDescription(large);
    QVERIFY2(atLimit.ok(), qPrintable(atLimit.ok() ? QString() : atLimit.error().text()));

    // A folder path is refused too; only the failure is checked, not its message.
    QVERIFY(!readDeviceDescription(dir.path()).ok());
}

// The gateway's own EDS, as our writer makes it for the example project, reads
// back whole: identity, every object, and the default PDOs the table describes.
void DeviceDescriptionTest::readsGatewayFileOfOwnWriter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Write_EDS reads the example project copied into the temporary folder and writes gateway.eds
    // beside it.
    copyProjectFiles(exampleProjectPath(), dir.path());
    const QString written = dir.filePath(QStringLiteral("gateway.eds"));
    const Failure failure = Write_EDS(dir.path(), written);
    QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));

    const Result<DeviceDescription> read = readDeviceDescription(written);
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
    // The writer's output must read back with no warning.
    QCOMPARE(read->warnings, QStringList());
    const DeviceDictionary& dictionary = read->dictionary;
    QCOMPARE(dictionary.info.vendorName, QStringLiteral("Velmora"));
    QCOMPARE(dictionary.info.vendorNumber, std::optional<quint32>(0x34));
    QCOMPARE(dictionary.info.productName, QStringLiteral("EDS for GW58213"));
    QCOMPARE(dictionary.info.productNumber, std::optional<quint32>(0x80015));
    QCOMPARE(dictionary.info.revisionNumber, std::optional<quint32>(0));
    QCOMPARE(dictionary.info.baudRates, QList<int>({10, 20, 50, 125, 250, 500, 1000}));
    QCOMPARE(dictionary.info.fileName, QStringLiteral("DS58213.eds"));

    QCOMPARE(indexes(dictionary),
             QList<int>({0x1000, 0x1001, 0x1005, 0x1006, 0x1008, 0x1017, 0x1018, 0x1280, 0x1400, 0x1401, 0x1600, 0x1601,
                         0x1800, 0x1801, 0x1A00, 0x1A01, 0x2000, 0x6000, 0x6001, 0x6050, 0x6051, 0x6200, 0x6202}));
    // The default keeps the writer's eight-digit hex text.
    QCOMPARE(dictionary.entry(0x1000, 0)->defaultValue, QStringLiteral("0x00020191"));
    QCOMPARE(dictionary.entry(0x1000, 0)->accessType, AccessType::Const);
    QCOMPARE(dictionary.entry(0x1008, 0)->size, std::optional<int>());
    QCOMPARE(dictionary.object(0x1018)->entries.size(), 5);
    QCOMPARE(dictionary.object(0x2000)->objectType, ObjectType::Array);
    // The array has nine entries, and sub-index 8 is named a8.
    QCOMPARE(dictionary.object(0x2000)->entries.size(), 9);
    QCOMPARE(dictionary.entry(0x2000, 8)->name, QStringLiteral("a8"));
    QCOMPARE(dictionary.entry(0x6200, 1)->accessType, AccessType::Rww);

    // The default PDOs are the project's PDO table: data array k mapped byte by byte.
    const Result<EdsPdoLists> table = Read_EDS_PDO(dir.path());
    QVERIFY(table.ok());
    // The counts must be equal, so no PDO is dropped or invented.
    const QList<DevicePdo> pdos = defaultPdos(dictionary, 9);
    QCOMPARE(pdos.size(), table->RX_PDO.size() + table->TX_PDO.size());
    for (const DevicePdo& pdo : pdos) {
        const bool receive = pdo.direction == PdoDirection::Receive;
        // PDO numbers count from 1, so PDO k is row k-1 of the receive or the transmit list.
        const EdsPdo& row = (receive ? table->RX_PDO : table->TX_PDO)[pdo.number - 1];
        // The gateway's transmit PDOs refuse remote requests (bit 30).
        QCOMPARE(pdo.cobId, quint32(row.cobId) | (receive ? 0u : 0x40000000u));
        QVERIFY(pdo.valid);
        QCOMPARE(pdo.length, int(row.dimension));
        // Both the length and the number of mapped objects equal the row's dimension: one mapped
        // object per byte.
        QCOMPARE(pdo.mapped.size(), int(row.dimension));
        for (int j = 0; j < pdo.mapped.size(); ++j) {
            // Receive PDO k maps 0x6000+k-1 and transmit PDO k maps 0x6050+k-1, with sub-indexes
            // starting at 1 and 8 bits each.
            const PdoMappedObject expected{quint16((receive ? 0x6000 : 0x6050) + pdo.number - 1), quint8(j + 1), 8};
            QCOMPARE(pdo.mapped[j], expected);
        }
    }
}

QTEST_GUILESS_MAIN(DeviceDescriptionTest)
#include "tst_device_description.moc"
