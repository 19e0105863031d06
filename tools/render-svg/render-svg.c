/* render-svg: renders an SVG to PNG with librsvg (build: cc render-svg.c $(pkg-config --cflags --libs librsvg-2.0 cairo) -o render-svg). */
/* Usage: render-svg in.svg out.png [width] [gray] [grid] [cover] - width scales the output, "gray" converts to grayscale,
   "grid" draws the 100-unit cell lines, "cover" reports pixels the picture leaves transparent (exit 3 if any). */
#include <librsvg/rsvg.h>
#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s in.svg out.png [width] [gray] [grid] [cover]\n", argv[0]);
        return 2;
    }
    /* A width typed in place of the output ("in.svg 427") would write a picture named 427. */
    size_t outlen = strlen(argv[2]);
    if (outlen < 4 || strcmp(argv[2] + outlen - 4, ".png") != 0) {
        fprintf(stderr, "%s: the output is a .png file, not '%s'\n", argv[0], argv[2]);
        return 2;
    }
    GError *err = NULL;
    RsvgHandle *h = rsvg_handle_new_from_file(argv[1], &err);
    if (!h) {
        fprintf(stderr, "load %s: %s\n", argv[1], err ? err->message : "?");
        return 1;
    }
    gdouble w = 0, hgt = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
        fprintf(stderr, "%s: no intrinsic size\n", argv[1]);
        return 1;
    }
    int outw = (int)w, gray = 0, grid = 0, cover = 0;
    for (int i = 3; i < argc; i++) {
        if (!strcmp(argv[i], "gray")) gray = 1;
        else if (!strcmp(argv[i], "grid")) grid = 1;
        else if (!strcmp(argv[i], "cover")) cover = 1;
        else outw = atoi(argv[i]);
    }
    double s = outw / w;
    int outh = (int)(hgt * s + 0.5);
    cairo_surface_t *surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outw, outh);
    cairo_t *cr = cairo_create(surf);
    RsvgRectangle vp = {0, 0, outw, outh};
    long holes = 0;
    if (cover) {
        /* render alone on a transparent surface and count pixels that are not fully opaque */
        cairo_surface_t *probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outw, outh);
        cairo_t *pc = cairo_create(probe);
        if (!rsvg_handle_render_document(h, pc, &vp, &err)) {
            fprintf(stderr, "render: %s\n", err ? err->message : "?");
            return 1;
        }
        cairo_surface_flush(probe);
        unsigned char *d = cairo_image_surface_get_data(probe);
        int stride = cairo_image_surface_get_stride(probe);
        for (int y = 0; y < outh; y++)
            for (int x = 0; x < outw; x++)
                if (d[y * stride + x * 4 + 3] != 255) holes++; /* alpha byte, little-endian ARGB32 */
        cairo_destroy(pc);
        cairo_surface_destroy(probe);
        printf("%s: %ld uncovered pixels\n", argv[1], holes);
    }
    /* magenta backdrop exposes any uncovered area */
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    if (!rsvg_handle_render_document(h, cr, &vp, &err)) {
        fprintf(stderr, "render: %s\n", err ? err->message : "?");
        return 1;
    }
    if (grid) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_set_line_width(cr, 1);
        for (double x = 100; x < w; x += 100) { cairo_move_to(cr, x * s + 0.5, 0); cairo_line_to(cr, x * s + 0.5, outh); }
        for (double y = 100; y < hgt; y += 100) { cairo_move_to(cr, 0, y * s + 0.5); cairo_line_to(cr, outw, y * s + 0.5); }
        cairo_stroke(cr);
    }
    cairo_surface_flush(surf);
    if (gray) {
        unsigned char *d = cairo_image_surface_get_data(surf);
        int stride = cairo_image_surface_get_stride(surf);
        for (int y = 0; y < outh; y++)
            for (int x = 0; x < outw; x++) {
                unsigned char *p = d + y * stride + x * 4;
                unsigned char g = (unsigned char)((p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8);
                p[0] = p[1] = p[2] = g;
            }
        cairo_surface_mark_dirty(surf);
    }
    cairo_status_t st = cairo_surface_write_to_png(surf, argv[2]);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    g_object_unref(h);
    if (st != CAIRO_STATUS_SUCCESS) return 1;
    return holes ? 3 : 0;
}
