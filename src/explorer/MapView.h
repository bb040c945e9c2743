// The map of the continents at one age, as a map or a globe.
#pragma once

#include <QWidget>

namespace drift {
class Model;
}

namespace explorer {

class MapView : public QWidget {
    Q_OBJECT
public:
    enum class Projection { Map, Globe };
    explicit MapView(QWidget* parent = nullptr);
    // The model to draw from; nullptr draws nothing. Not owned.
    void setModel(const drift::Model* model);
    void setAge(double ageMa);
    double age() const;
    void setProjection(Projection projection);
    Projection projection() const;
    void setCentreLongitude(double degreesEast);
    double centreLongitude() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const drift::Model* m_model = nullptr;
    double m_age = 0;
    Projection m_projection = Projection::Map;
    double m_centreLongitude = 25;
};

} // namespace explorer
