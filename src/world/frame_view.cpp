// The frame's view, captured for the length of its object passes.
#include "world/frame_view.h"

namespace {
const FrameView* innermost = nullptr;
}

FrameView::FrameView() : frustum_(ViewFrustum::current()), outer_(innermost) { innermost = this; }

FrameView::~FrameView() { innermost = outer_; }

const ViewFrustum* FrameView::current() { return innermost ? &innermost->frustum_ : nullptr; }
