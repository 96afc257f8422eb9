#pragma once
// A link shown as a label: a left click on it, or Enter or Space while it has the focus, runs
// OnClick. It takes the focus by Tab and then shows a dotted frame in the text's colour.

#include <QLabel>
#include <functional>

class TLinkLabel : public QLabel
{
public:
    explicit TLinkLabel(QWidget *parent = nullptr);
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
