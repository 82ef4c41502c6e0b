/* import_floor DATABASE FILE: the least an import of engine lines into Export of DATABASE can do, as a
 * floor beside import_bench: the file read in pieces of 1 MiB, each LF line cut at every blank, the
 * fields bound in file order to the table's columns (missing fields empty, extra fields dropped), one
 * insert a line, all in one transaction that first empties the table, journal in WAL. No decoding, no
 * checks of the engine's, no events served. Prints the lines, the seconds and the peak memory. */

#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

enum { Piece = 1 << 20, MaxColumns = 64 };

static int fail(sqlite3* db, const char* what) {
    fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "cannot open");
    return 1;
}

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Binds the fields of one line (without its LF) and stores it. */
static int store(sqlite3_stmt* insert, int columns, const char* line, size_t size) {
    const char* end = line + size;
    for (int c = 0; c < columns; ++c) {
        const char* stop = memchr(line, ' ', (size_t)(end - line));
        if (!stop)
            stop = end;
        sqlite3_bind_text(insert, c + 1, line, (int)(stop - line), SQLITE_STATIC);
        line = stop < end ? stop + 1 : end;
    }
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    return rc == SQLITE_DONE;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: import_floor DATABASE FILE\n");
        return 2;
    }
    FILE* in = fopen(argv[2], "rb");
    if (!in) {
        perror(argv[2]);
        return 1;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK)
        return fail(db, argv[1]);
    const double start = now();
    sqlite3_stmt* insert = NULL;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM Export", -1, &insert, NULL) != SQLITE_OK)
        return fail(db, "Export");
    const int columns = sqlite3_column_count(insert);
    sqlite3_finalize(insert);
    if (columns < 1 || columns > MaxColumns)
        return fail(db, "columns");
    char sql[64 + 2 * MaxColumns] = "INSERT INTO Export VALUES (?";
    for (int c = 1; c < columns; ++c)
        strcat(sql, ",?");
    strcat(sql, ")");
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM Export", NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql, -1, &insert, NULL) != SQLITE_OK)
        return fail(db, "insert");

    char* buffer = malloc(2 * Piece);
    size_t held = 0, got;
    long long lines = 0;
    while (buffer && (got = fread(buffer + held, 1, Piece, in)) > 0) {
        held += got;
        char* line = buffer;
        char* lf;
        while ((lf = memchr(line, '\n', held - (size_t)(line - buffer))) != NULL) {
            if (!store(insert, columns, line, (size_t)(lf - line)))
                return fail(db, "line");
            ++lines;
            line = lf + 1;
        }
        held -= (size_t)(line - buffer); /* a line cut by the piece waits for the next one */
        memmove(buffer, line, held);
        if (held >= Piece)
            return fail(db, "a line over 1 MiB");
    }
    if (held > 0) {
        if (!store(insert, columns, buffer, held))
            return fail(db, "line");
        ++lines;
    }
    sqlite3_finalize(insert);
    if (!buffer || ferror(in) || sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        return fail(db, "commit");
    sqlite3_close(db); /* its checkpoint counts, as the import's closing does */
    const double seconds = now() - start;
    fclose(in);
    free(buffer);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("lines %lld\nseconds %.3f\nlines/s %.0f\npeak_rss_kb %ld\n", lines, seconds,
           seconds > 0 ? (double)lines / seconds : 0.0, usage.ru_maxrss);
    return 0;
}
