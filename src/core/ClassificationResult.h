#pragma once

#include <QtGlobal>

// The engine's verdict on one sample: a category and how sure it is.
struct ClassificationResult
{
    // Below this confidence the user is asked to confirm the category.
    static constexpr double approvalThreshold = 0.65;

    qint64 categoryID = 0;
    double confidence = 0.0;

    constexpr ClassificationResult() = default;
    constexpr ClassificationResult(qint64 categoryID, double confidence)
        : categoryID(categoryID), confidence(confidence)
    {
    }

    // Strict: exactly 0.65 is sure enough.
    constexpr bool needsApproval() const { return confidence < approvalThreshold; }
};
