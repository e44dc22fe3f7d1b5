#pragma once
// The About frame's animation: names a movie file and plays it, each frame drawn whole and
// centred, scaled to fit the layer without distortion. A file that is missing
// or cannot be read shows nothing and reports nothing.

#include <QPointer>
#include <QString>
#include <QWidget>

class QMovie;

class MovieLayer : public QWidget {
    Q_OBJECT
public:
    explicit MovieLayer(QWidget* parent = nullptr);

    QString fileName() const { return m_path; }
    // Loads the movie (an animated GIF or any picture Qt reads); the same file again keeps the
    // movie where it stands.
    void setMovie(const QString& path);
    // Starts the loaded movie, or goes on from where it paused. Nothing without a movie.
    void play();

    bool isPlaying() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_path;
    QPointer<QMovie> m_movie;
};
