#pragma once

#include "areamap/area_map.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QTableWidget;

// "Area Map": the two PROFIBUS areas as byte grids of 16 bytes to a row, each
// byte coloured by the table that uses it and red where it is claimed twice or
// more, a legend, the conflicts in words and the used and free counts. It shows
// a map computed from the saved documents; it changes nothing.
class TFAreaMap final : public QDialog {
    Q_OBJECT
public:
    explicit TFAreaMap(const AreaMap& map, QWidget* parent = nullptr);

    static constexpr int kBytesPerRow = 16;
    static QColor tableColour(OccupantTable table);
    static QColor claimedTwiceColour();

    // The one line under the grids that tells where the map comes from.
    static QString sourceText();

private:
    QWidget* createAreaGrid(ProfibusArea area);
    QWidget* createLegend();
    void showByte(ProfibusArea area, int row, int column);
    QString byteDescription(ProfibusArea area, qint64 byte) const;

    AreaMap m_map;
    QLabel* m_byteInfo = nullptr;
};
