/*
 * Gives each error class its French message and builds the text that the error box shows.
 */
#include "core/errors.hpp"

#include <new>

namespace distorsia {

FloatDivisionByZero::FloatDivisionByZero()
    : DistorsiaError("Division par zéro en virgule flottante") {}

FloatOverflow::FloatOverflow() : DistorsiaError("Débordement en virgule flottante") {}

FloatInvalidOperation::FloatInvalidOperation()
    : DistorsiaError("Opération en virgule flottante incorrecte") {}

IntegerOverflow::IntegerOverflow() : DistorsiaError("Débordement d'entier") {}

RangeCheckError::RangeCheckError() : DistorsiaError("Erreur de vérification d'étendue") {}

// The message shows the index that was out of range, in decimal.
ListIndexError::ListIndexError(long long index)
    : DistorsiaError("Indice de liste hors limites (" + std::to_string(index) + ")") {}

ConversionError::ConversionError(std::string_view text)
    : DistorsiaError("'" + std::string(text) + "' n'est pas une valeur en virgule flottante correcte") {}

FileOpenError::FileOpenError(std::string_view fileName)
    : DistorsiaError("Impossible d'ouvrir le fichier " + std::string(fileName)) {}

std::string ErrorBoxText(const std::exception& error)
{
    std::string text;
    // An out-of-memory error gets a fixed French text in place of what() of std::bad_alloc.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        text = "Mémoire insuffisante";
    else
        text = error.what();
    // An empty text becomes a lone full stop; a text that already ends in one is left as it is.
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

} // namespace distorsia
