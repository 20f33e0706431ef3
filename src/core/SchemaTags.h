#pragma once
// The tags a table gets when it is opened without an index file come from the
// schema registry (schema::tagsForFile): installSchemaTagProvider() hands them
// to the dBASE engine. The program calls it once at start-up; tools and tests
// that open bases through the engine call it too.

void installSchemaTagProvider();
