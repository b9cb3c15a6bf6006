/*
 * Implements the shared parts of Control Deck pages: a slider that moves in whole steps, three
 * slider/edit rows that keep programmatic updates apart from user input, radios that do not
 * uncheck one another, and the DeckPage base. DeckPage stacks a controls box above an optional
 * keyframe strip, wires row signals to page handlers with a scrub after each slider move, and
 * shows status-bar reasons for disabled controls. Its KeyframePage methods forward to the strip
 * and do nothing, or return a fixed value, when the page has no strip.
 */
#include "ui/page_scaffold.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "anim/playback.h"
#include "platform/float_to_int.h"
#include "view/gl2avi_view.h"
#include "view/playback_steps.h"

namespace vm {

StepSlider::StepSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setSingleStep(1);
    setPageStep(15);
    setMinimumWidth(220);
}

// A notch of 120 gives one step. Remainder 100 plus a fine delta of 40 gives 140: one step, with
// 20 kept. Negative deltas also truncate toward zero, so -40 leaves remainder -40 and no step.
void StepSlider::wheelEvent(QWheelEvent* event) {
    // One notch (120 eighths of a degree) is one step, whatever the
    // desktop's scroll-lines setting; finer wheels add up to whole steps.
    m_wheelRemainder += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    if (steps != 0) {
        // Inverted controls flip the wheel's direction, so turning the wheel still moves the
        // handle the way the user sees it.
        if (invertedControls()) setValue(value() - steps * singleStep());
        else setValue(value() + steps * singleStep());
    }
    // Accepting the event keeps the wheel from scrolling a parent widget as well.
    event->accept();
}

SliderEditRows::SliderEditRows(const QStringList& labels, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        m_labels[axis] = new QLabel(this);
        m_labels[axis]->setMinimumWidth(34);
        m_sliders[axis] = new StepSlider(this);
        m_edits[axis] = new QLineEdit(this);
        // The edit takes only integers from -100000 to 100000, wider than any slider range.
        m_edits[axis]->setValidator(new QIntValidator(-100000, 100000, m_edits[axis]));
        m_edits[axis]->setAlignment(Qt::AlignCenter);
        m_edits[axis]->setFixedWidth(64);
        m_edits[axis]->setText("0");
        grid->addWidget(m_labels[axis], axis, 0);
        grid->addWidget(m_sliders[axis], axis, 1);
        grid->addWidget(m_edits[axis], axis, 2);
        // valueChanged covers the mouse, the keyboard and the wheel; `show`
        // moves the sliders quietly.
        connect(m_sliders[axis], &QSlider::valueChanged, this, [this] {
            // m_quiet is set around programmatic setValue and setRange calls, so only the user's
            // moves reach sliderMoved.
            if (!m_quiet) Q_EMIT sliderMoved();
        });
        connect(m_edits[axis], &QLineEdit::textEdited, this, [this, axis](const QString& text) {
            bool ok = false;
            const int value = text.toInt(&ok);
            // Because this uses textEdited, setText in show() emits nothing; only typing reaches
            // editChanged.
            if (ok) Q_EMIT editChanged(axis, value);  // not an integer (yet): nothing changes
        });
    }
    setLabels(labels);
}

void SliderEditRows::setLabels(const QStringList& labels) {
    for (int axis = 0; axis < 3; ++axis) {
        // Missing labels leave their rows blank; an empty list hides all three labels.
        m_labels[axis]->setText(axis < labels.size() ? labels[axis] : QString());
        m_labels[axis]->setVisible(!labels.isEmpty());
    }
}

void SliderEditRows::setRanges(int low, int high) {
    for (int axis = 0; axis < 3; ++axis) setRange(axis, low, high);
}

void SliderEditRows::setRange(int axis, int low, int high) {
    // A new range can clamp the slider's value and emit valueChanged; m_quiet keeps that from
    // reaching the page as a user move.
    m_quiet = true;
    m_sliders[axis]->setRange(low, high);
    m_quiet = false;
}

void SliderEditRows::show(int axis, float value) {
    // Truncated toward zero, like the values a drag mirrors; NaN and
    // values beyond an int are bounded, not undefined.
    const int shown = FloatToInt(value);
    m_quiet = true;
    m_sliders[axis]->setValue(shown);
    m_quiet = false;
    m_edits[axis]->setText(QString::number(shown));
}

void SliderEditRows::moveSlider(int axis, int value) {
    m_quiet = true;
    m_sliders[axis]->setValue(value);
    m_quiet = false;
}

void SliderEditRows::show(float x, float y, float z) {
    show(0, x);
    show(1, y);
    show(2, z);
}

void SliderEditRows::setRowEnabled(int axis, bool sliderEnabled, bool editEnabled) {
    m_sliders[axis]->setEnabled(sliderEnabled);
    m_edits[axis]->setEnabled(editEnabled);
}

void SliderEditRows::setSlidersEnabled(bool enabled) {
    for (QSlider* slider : m_sliders) slider->setEnabled(enabled);
}

ModeRadios::ModeRadios(QWidget* parent) : QWidget(parent) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch();
}

QRadioButton* ModeRadios::add(const QString& caption, std::function<void()> onClick) {
    auto* radio = new QRadioButton(caption, this);
    // Without auto-exclusivity the marks are set only by the page from the scene, and clicking a
    // marked radio leaves it marked.
    radio->setAutoExclusive(false);
    // Each radio goes before the trailing stretch, so radios stay at the left in the order they
    // were added.
    m_row->insertWidget(m_row->count() - 1, radio);
    connect(radio, &QRadioButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return radio;
}

void ModeRadios::addTrailing(QWidget* widget) {
    widget->setParent(this);
    // Added after the stretch, so a trailing widget sits at the right end of the row.
    m_row->addWidget(widget);
}

void ToggleSwitch(float& flag, float& count) {
    // Count 0 becomes 1 and sets the flag to 2; count 1 becomes 2, which clears the flag and the
    // count.
    count += 1;
    if (count <= 1) {
        flag = 2;
    } else {
        flag = 0;
        count = 0;
    }
}

DeckPage::DeckPage(CGL2AviView& view, AnimSubject subject, QWidget* parent)
    : QWidget(parent), m_view(view), m_subject(subject) {
    m_layout = new QVBoxLayout(this);
}

QGroupBox* DeckPage::addControlsBox(const QString& caption) {
    auto* box = new QGroupBox(caption, this);
    // Stretch factor 1 gives the controls box the spare height; the strip added later keeps its
    // own size.
    m_layout->addWidget(box, 1);
    return box;
}

KeyframeStrip* DeckPage::addKeyframeStrip() {
    m_strip = new KeyframeStrip(m_view, m_subject, *this, this);
    m_layout->addWidget(m_strip);
    connect(m_strip, &KeyframeStrip::generateAvi, this, &DeckPage::generateAvi);
    connect(m_strip, &KeyframeStrip::statusMessage, this, &DeckPage::explain);
    return m_strip;
}

void DeckPage::connectRows(SliderEditRows* rows, std::function<void()> onSlider,
                           std::function<void(int, int)> onEdit) {
    connect(rows, &SliderEditRows::sliderMoved, this, [this, onSlider = std::move(onSlider)] {
        onSlider();
        // The scrub runs after every slider handler; typed edits are not followed by it.
        afterScroll();
    });
    connect(rows, &SliderEditRows::editChanged, this, [onEdit = std::move(onEdit)](int axis, int value) {
        onEdit(axis, value);
    });
}

void DeckPage::afterScroll() {
    // The scrub runs only for a page with a strip that is the deck's current page for its subject.
    if (m_strip && PageOf(m_view.pages(), m_subject) == this) m_view.TimelineScrolled(m_subject);
}

void DeckPage::explain(const QString& why) { Q_EMIT statusMessage(why); }

void DeckPage::explainWhenDisabled(QWidget* control, std::function<QString()> reason) {
    m_reasons.insert(control, std::move(reason));
    control->installEventFilter(this);
}

bool DeckPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto reason = m_reasons.constFind(watched);
        // Only presses and wheel turns on a registered widget that is disabled show text, and only
        // when the reason function returns non-empty text.
        if (widget && reason != m_reasons.constEnd() && !widget->isEnabled()) {
            const QString text = (*reason)();
            if (!text.isEmpty()) explain(text);
        }
    }
    // The event is passed on, never consumed by the filter.
    return QWidget::eventFilter(watched, event);
}

int DeckPage::timelinePosition() const { return m_strip ? m_strip->timeline()->value() : 0; }
void DeckPage::setTimelinePosition(int frame) {
    if (m_strip) m_strip->setPosition(frame);
}
void DeckPage::setTimelineRange(int maximum) {
    if (m_strip) m_strip->timeline()->setRange(0, maximum);
}
void DeckPage::setFrameDisplay(int frame) {
    if (m_strip) m_strip->setFrameDisplay(frame);
}
void DeckPage::setKeysDisplay(int keys) {
    if (m_strip) m_strip->setKeysDisplay(keys);
}
int DeckPage::keysDisplay() const { return m_strip ? m_strip->keysDisplay() : 0; }
void DeckPage::addTick(int frame) {
    if (m_strip) m_strip->timeline()->addTick(frame);
}
// Without a strip this reports 2 ticks.
int DeckPage::tickCount() const { return m_strip ? m_strip->timeline()->tickCount() : 2; }
void DeckPage::clearTicks() {
    if (m_strip) m_strip->timeline()->clearTicks();
}
void DeckPage::setFrameCountDisplay(int count) {
    if (!m_strip) return;
    // The blocker keeps the frame-count control from signalling while the scene's count is shown.
    const QSignalBlocker block(m_strip->frameCount());
    m_strip->frameCount()->setValue(count);
}

}  // namespace vm
