#pragma once

#include <string>

#include "foundation/json.h"

// The document model: one neutral description of a document (title, footer,
// logo and typed blocks) that the screen, the PDF writer and "Copy as text"
// all render, so the three can never say different things.
//
// `env` carries what the core must not read for itself: {today} (the local
// date, YYYY-MM-DD) and {project}, the job's project or null.
namespace qv::Docs {

// The letterhead every document starts with.
Json companyHead(const Json& settings, const std::string& title);

// The proposal of a priced job, block by block.
Json proposalModel(const Json& job, const Json& settings, const Json& env);

// A document kind's label ("Proposal", "Invoice 1001", ...).
std::string docLabel(const std::string& kind, const Json& job);
// The model of a document kind for a job. Kinds not built yet are refused
// with a plain sentence.
Json modelFor(const std::string& kind, const Json& job, const Json& settings, const Json& env);

// The two text renderings of a model.
std::string docText(const Json& model);
// `logo` is the screen copy of the company logo (a data: address), or empty.
std::string docHTML(const Json& model, const std::string& logo = "");

// The PDF file name for a job's document label.
std::string fileName(const Json& job, const std::string& label);
// The signed copy's name, from the name of the file that was sent.
std::string signedFileName(const std::string& sentName);

// The table's forms. `screen` gives everything the document step draws:
// {label, html, text, review}; `pdfFile` gives {name, pdf} with the PDF as
// base64, ready for the download.
Json screenOf(const Json& kind, const Json& job, const Json& settings, const Json& env);
Json pdfFileOf(const Json& kind, const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Docs
