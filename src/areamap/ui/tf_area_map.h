#pragma once

#include "areamap/area_map.h"
#include "shell/desktop_services.h"

#include <QColor>
#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QTableWidget;

namespace tessaro {

// "Area Map": the two PROFIBUS areas as byte grids of 16 bytes to a row, each
// byte coloured by the table that uses it and red where it is claimed twice or
// more, a legend, the conflicts in words and the used and free counts. It shows
// a map computed from the saved documents; it changes nothing but the I/O list
// the user saves. A click (or Enter) on a used byte or a conflict closes it and
// names the occupant, whose editor the main window then opens.
class TFAreaMap final : public QDialog {
    Q_OBJECT
public:
    TFAreaMap(const AreaMap& map, DesktopServices services, const QString& projectFolder, QWidget* parent = nullptr);

    // The occupant the user clicked, once the dialog has closed; nothing when it was closed otherwise.
    const std::optional<AreaOccupant>& chosenOccupant() const { return m_chosen; }

    // "Save I/O list…": the CSV of tessaro-cli map --csv, where the user chooses.
    void saveIoList();

    // Why device names are missing from the map (devices.xml or an EDS file
    // that cannot be read), one line each under the grids; none hides the line.
    void showDeviceWarnings(const QStringList& warnings);

    static constexpr int kBytesPerRow = 16;
    static QColor tableColour(OccupantTable table);
    static QColor claimedTwiceColour();

    // The one line under the grids that tells where the map comes from.
    static QString sourceText();

private:
    QWidget* createAreaGrid(ProfibusArea area);
    QWidget* createLegend();
    QWidget* createConflictList();
    void showByte(ProfibusArea area, int row, int column);
    QString byteDescription(ProfibusArea area, qint64 byte) const;
    // Closes the dialog naming the occupant; nothing happens for none (-1).
    void choose(int occupant);

    AreaMap m_map;
    DesktopServices m_services;
    QString m_projectFolder;
    QLabel* m_byteInfo = nullptr;
    QLabel* m_deviceWarnings = nullptr;
    std::optional<AreaOccupant> m_chosen;
};

} // namespace tessaro
